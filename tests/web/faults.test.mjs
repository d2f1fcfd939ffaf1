// Pages that cannot start or cannot load their data: the game shows the desktop's message, with
// its caption and text, in the page's dialog, draws no frame, and after OK the page shows that the
// game has ended.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile, rm, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import {
  copyOfPage,
  sampleFrames,
  serveFolder,
  sharedBrowser,
  startBrowser,
  waitForState,
  waitForTitle,
} from './harness.mjs';

const kErrorCaption = 'Cirrolux, a sky shooting gallery by the Cirrolux team';
const kStartupCaption = "Vardek's Game Engine 2.0: Chyba spuštění...";
const kStartupText = 'Chybí potřebné datové soubory! (data.dxg,music.xm,mppsdk.dll,data.dxw)';

// Each case spoils a copy of the page's folder, or the site's stored settings, and names the
// message the game must show.
const cases = [
  {
    name: 'a bit flipped in the middle of the image list',
    spoil: async (folder) => {
      const path = join(folder, 'data.dxg');
      const bytes = await readFile(path);
      bytes[bytes.length >> 1] ^= 0x10;
      await writeFile(path, bytes);
    },
    caption: kErrorCaption,
    text: '/game/data.dxg: damaged (its checksum does not match)',
  },
  {
    name: 'an empty wave list',
    spoil: (folder) => writeFile(join(folder, 'data.dxw'), ''),
    caption: kErrorCaption,
    text: '/game/data.dxw: truncated header',
  },
  {
    name: 'the image list missing',
    spoil: (folder) => rm(join(folder, 'data.dxg')),
    caption: kStartupCaption,
    text: kStartupText,
  },
  {
    name: 'the wave list missing',
    spoil: (folder) => rm(join(folder, 'data.dxw')),
    caption: kStartupCaption,
    text: kStartupText,
  },
  {
    name: 'the music file missing',
    spoil: (folder) => rm(join(folder, 'music.xm')),
    caption: kStartupCaption,
    text: kStartupText,
  },
  {
    name: 'stored settings of 4 bytes',
    storedSettings: 'b4010128',
    caption: 'Application Error',
    text: 'Read beyond end of file',
  },
];

describe('a game that cannot start', () => {
  let chromium;

  before(async () => {
    chromium = await startBrowser();
  });

  after(async () => {
    if (chromium) await chromium.close();
  });

  for (const c of cases) {
    test(`${c.name}: the message, then the game ends`, { timeout: 120000 }, async () => {
      const copy = await copyOfPage();
      let server;
      // A context of its own: the stored settings stay with this case.
      const context = await chromium.browser.createBrowserContext();
      try {
        if (c.spoil) await c.spoil(copy.folder);
        server = await serveFolder(copy.folder);
        const page = await context.newPage();
        if (c.storedSettings) {
          await page.evaluateOnNewDocument((value) => {
            localStorage.setItem('cirrolux.config', value);
          }, c.storedSettings);
        }
        await page.goto(`${server.url}index.html?test=1&window=1&seed=1`, { waitUntil: 'load' });
        await page.waitForSelector('dialog#message[open]', { timeout: 60000 });
        const shown = await page.$eval('dialog#message', (d) => ({
          caption: d.querySelector('.caption').textContent,
          text: d.querySelector('.text').textContent,
        }));
        assert.equal(shown.caption, c.caption);
        assert.equal(shown.text, c.text);
        // The game never showed its window: it has no state (the module never started, or has
        // ended), or drew no frame.
        const s = await page.evaluate(() => {
          try {
            return window.cirroluxTest.state();
          } catch {
            return null;
          }
        });
        assert.ok(!s || s.framesDrawn === 0, `frames drawn: ${s && s.framesDrawn}`);
        await page.click('dialog#message button');
        await page.waitForFunction(() => document.getElementById('ended').checkVisibility(),
                                   { timeout: 30000 });
      } finally {
        await context.close();
        if (server) await server.close();
        await copy.remove();
      }
    });
  }
});

describe('a message over the game', () => {
  const shared = sharedBrowser();

  test('the game waits while the dialog is open and goes on after OK', { timeout: 120000 },
       async () => {
    const { page, errors } = await shared.open({ seed: '1' });
    try {
      await waitForTitle(page);
      await page.keyboard.press('KeyA');
      await waitForState(page, (s) => !s.Intro);
      // The dialog the game's messages use, opened as an error in play opens it.
      await page.evaluate(() => window.cirroluxPage.showMessage(document.title, 'A message'));
      const held = await sampleFrames(page, 2500);
      for (const { s } of held) {
        assert.equal(s.framesDrawn, held[0].s.framesDrawn, 'a frame drawn under the dialog');
        assert.equal(s.TimeLeft, held[0].s.TimeLeft, 'the clock went on under the dialog');
      }
      // Read from before OK: the late timers tick once, not for every second missed. Between two
      // frames the clock steps once, and once more for each whole second between them.
      const reading = sampleFrames(page, 2000);
      await page.click('dialog#message button');
      const samples = await reading;
      const last = samples[samples.length - 1].s;
      assert.ok(last.framesDrawn > held[0].s.framesDrawn, 'no frame after OK');
      for (let i = 1; i < samples.length; ++i) {
        const steps = samples[i - 1].s.TimeLeft - samples[i].s.TimeLeft;
        assert.ok(steps <= 1 + Math.floor(samples[i].gap / 1000), 'a burst of clock ticks');
      }
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
    }
  });
});
