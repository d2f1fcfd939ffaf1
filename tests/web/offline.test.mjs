// The page kept for playing without a network: after one visit it starts and plays with the
// network gone, and a new build replaces the page's files as one set (never an old page with a new
// module). The server drops every request while the network is "lost".
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { appendFile, readFile, writeFile } from 'node:fs/promises';
import { join } from 'node:path';

import {
  copyOfPage, openGame, serveFolder, startBrowser, state, waitForState, waitForTitle,
} from './harness.mjs';

const kStep = { timeout: 240000 };
// Which build the page's script and the module came from: each build of the test marks both.
const builds = (page) =>
  page.evaluate(() => [window.pageBuild ?? 1, window.moduleBuild ?? 1]);

describe('the page without a network', () => {
  let copy;
  let server;
  let chromium;
  before(async () => {
    copy = await copyOfPage();
    server = await serveFolder(copy.folder);
    chromium = await startBrowser();
  });
  after(async () => {
    await chromium?.close();
    await server?.close();
    await copy?.remove();
  });

  test('after one visit it plays offline; a new build comes as a whole set', kStep, async () => {
    const { page, errors } = await openGame(chromium.browser, server.url, { seed: '3', worker: null });
    try {
      // The first visit: the worker keeps the page's files and takes the page over.
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 120000 });
      await waitForTitle(page);

      // No network: the page starts and plays from what was kept.
      server.online = false;
      await page.reload({ waitUntil: 'load', timeout: 60000 });
      await page.evaluate(() => window.cirroluxTest.ready);
      await waitForTitle(page);
      await page.keyboard.press('KeyA');
      await waitForState(page, (s) => !s.Intro);
      await page.mouse.click(300, 200);
      const played = await waitForState(page, (s) => s.Ammo === 5);
      assert.ok(played.framesDrawn > 0);
      assert.equal(played.audio.contextState, 'running');

      // A new build is published: its page script and its module differ, and so its version.
      server.online = true;
      await appendFile(join(copy.folder, 'page.js'), '\nwindow.pageBuild = 2;\n');
      await appendFile(join(copy.folder, 'cirrolux.js'), '\nwindow.moduleBuild = 2;\n');
      const worker = join(copy.folder, 'service_worker.js');
      const text = await readFile(worker, 'utf8');
      const next = text.replace(/const VERSION = '([0-9a-f]+)';/, "const VERSION = '$1-2';");
      assert.notEqual(next, text);
      await writeFile(worker, next);

      // The next visit still has one set, old or new, never both; once the new worker has its
      // set, a visit has the new one, and the old set is gone.
      await page.reload({ waitUntil: 'load', timeout: 60000 });
      await page.evaluate(() => window.cirroluxTest.ready);
      const first = await builds(page);
      assert.ok(first[0] === first[1], `page build ${first[0]} with module build ${first[1]}`);
      await page.waitForFunction(
        () => navigator.serviceWorker.controller?.state === 'activated'
          && caches.keys().then((names) => names.some((n) => n.endsWith('-2'))),
        { timeout: 120000 },
      );
      await page.waitForFunction(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        return registration.installing === null && registration.waiting === null;
      }, { timeout: 120000 });
      await page.reload({ waitUntil: 'load', timeout: 60000 });
      await page.evaluate(() => window.cirroluxTest.ready);
      assert.deepEqual(await builds(page), [2, 2]);
      await waitForTitle(page);
      const sets = await page.waitForFunction(async () => {
        const names = (await caches.keys()).filter((n) => n !== 'cirrolux-pages');
        return names.length === 1 ? names : null;
      }, { timeout: 60000 });
      assert.match((await sets.jsonValue())[0], /^cirrolux-[0-9a-f]+-2$/);
      assert.deepEqual(errors, []);
      assert.ok((await state(page)).Intro);
    } finally {
      await page.close();
    }
  });
});
