// A page whose data files are damaged or missing: the game shows the desktop's message, naming the
// file, in the page's dialog, and then ends.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { copyOfPage, openGame, serveFolder, startBrowser } from './harness.mjs';

const kCaption = 'Cirrolux, a sky shooting gallery by the Cirrolux team';

// Each case damages one file of a copy of the page.
const cases = [
  {
    name: 'a bit flipped in the middle of the image list',
    file: 'data.dxg',
    damage: async (path) => {
      const bytes = await readFile(path);
      bytes[bytes.length >> 1] ^= 0x10;
      await writeFile(path, bytes);
    },
    reason: 'damaged (its checksum does not match)',
  },
  {
    name: 'an empty wave list',
    file: 'data.dxw',
    damage: async (path) => writeFile(path, ''),
    reason: 'truncated header',
  },
];

describe('damaged data files', () => {
  let chromium;

  before(async () => {
    chromium = await startBrowser();
  });

  after(async () => {
    if (chromium) await chromium.close();
  });

  for (const c of cases) {
    test(`${c.name}: the message names the file and the game ends`, { timeout: 120000 },
         async () => {
      const copy = await copyOfPage();
      let server;
      try {
        await c.damage(join(copy.folder, c.file));
        server = await serveFolder(copy.folder);
        const { page } = await openGame(chromium.browser, server.url, { seed: '1' });
        await page.waitForSelector('dialog#message[open]', { timeout: 60000 });
        const shown = await page.$eval('dialog#message', (d) => ({
          caption: d.querySelector('.caption').textContent,
          text: d.querySelector('.text').textContent,
        }));
        assert.equal(shown.caption, kCaption);
        assert.ok(shown.text.endsWith(`${c.file}: ${c.reason}`), shown.text);
        // The game never showed its window: it has no state left, or drew no frame.
        const s = await page.evaluate(() => window.cirroluxTest.state());
        assert.ok(s === null || s.framesDrawn === 0, `frames drawn: ${s && s.framesDrawn}`);
        await page.click('dialog#message button');
        await page.waitForFunction(() => document.getElementById('ended').checkVisibility(),
                                   { timeout: 30000 });
        await page.close();
      } finally {
        if (server) await server.close();
        await copy.remove();
      }
    });
  }
});
