// The settings of a page in headless Chromium: the 8 bytes of config.dat kept in the site's
// storage (hex or base64), the address's parameters over them for one visit (a value out of range
// left out), and the page's settings form that writes them. Each case has a browser context of its
// own, so that its storage is its own.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';

import {
  assertScrollerPace,
  audio,
  clickAt,
  openGame,
  sampleFrames,
  sharedBrowser,
  shootInPage,
  waitForState,
  waitForTitle,
} from './harness.mjs';

const kStep = { timeout: 120000 };
const kStorageKey = 'cirrolux.config';

// config.dat's bytes in order: game time, full screen, exclusive sound, recoil, motion, music,
// then the rate, low byte first.
function record({ gameTime = 180, fullScreen = 1, recoil = 40, motion = 40, music = 1,
                  rate = 44100 } = {}) {
  return [gameTime, fullScreen, 1, recoil, motion, music, rate & 0xff, rate >> 8];
}
const asHex = (bytes) => Buffer.from(bytes).toString('hex');
const asBase64 = (bytes) => Buffer.from(bytes).toString('base64');

// What the game made of its settings, on the title before any gesture: the game time is the clock
// it shows, the rate the one its sound was made at.
async function titleReading(page) {
  const s = await waitForState(page, (x) => x.Intro && !x.splashShown && x.framesDrawn > 0);
  return { TimeLeft: s.TimeLeft, sampleRate: (await audio(page)).sampleRate };
}

// A shot at the sky where no target and no bonus craft can be (boxes wider than any sprite's).
const kEmptySky = (s) => {
  const clear = (x, y) =>
    s.Targets.every((t) => x < t.x - 20 || x > t.x + 160 || y < t.y - 20 || y > t.y + 110) &&
    (x < s.Bonus.x - 20 || x > s.Bonus.x + 300 || y < s.Bonus.y - 20 || y > s.Bonus.y + 160);
  for (let y = 590; y > 300; y -= 20) {
    for (let x = 20; x < 780; x += 20) if (clear(x, y)) return { x, y };
  }
  return null;
};

// Fires a shot that hits nothing, which starts a recoil, and waits until the game has taken it.
// (Whether the recoil is still on when read depends on the recoil timer: not checked here.)
async function missedShot(page) {
  const shot = await shootInPage(page, kEmptySky);
  assert.ok(shot.choice, `no empty sky: ${JSON.stringify(shot.s)}`);
  const s = await waitForState(page, (x, ammo) => x.Ammo !== ammo, shot.s.Ammo);
  assert.equal(s.Score, shot.s.Score, 'the shot hit something');
  return shot;
}

describe('the settings of the page', () => {
  const shared = sharedBrowser();

  // Opens the game in a context of its own with `stored` in the site's storage (when given),
  // runs `check(page)`, and closes the context.
  async function withGame(stored, params, check) {
    const context = await shared.chromium.browser.createBrowserContext();
    try {
      const { page, errors } = await openGame(context, shared.server.url, { seed: '1', ...params },
                                              async (p) => {
        if (stored !== undefined) {
          await p.evaluateOnNewDocument((key, value) => localStorage.setItem(key, value),
                                        kStorageKey, stored);
        }
      });
      await check(page);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  }

  const stored = record({ gameTime: 60, rate: 22050 });
  const cases = [
    { name: 'nothing stored: the defaults', expect: { TimeLeft: 180 } },
    { name: 'stored as hex', stored: asHex(stored), expect: { TimeLeft: 60, sampleRate: 22050 } },
    { name: 'stored as base64', stored: asBase64(record({ gameTime: 90, rate: 16000 })),
      expect: { TimeLeft: 90, sampleRate: 16000 } },
    { name: 'stored with a ninth byte: the first 8 count', stored: `${asHex(stored)}ff`,
      expect: { TimeLeft: 60, sampleRate: 22050 } },
    { name: 'the address over the stored', stored: asHex(stored),
      params: { gametime: '30', rate: '32000' }, expect: { TimeLeft: 30, sampleRate: 32000 } },
    { name: 'the address over the defaults', params: { gametime: '0', rate: '24000' },
      expect: { TimeLeft: 0, sampleRate: 24000 } },
    { name: 'values out of range are left out', stored: asHex(stored),
      params: { gametime: '256', rate: '0' }, expect: { TimeLeft: 60, sampleRate: 22050 } },
    { name: 'negative or too large values are left out', stored: asHex(stored),
      params: { gametime: '-5', rate: '70000' }, expect: { TimeLeft: 60, sampleRate: 22050 } },
    { name: 'values that are not numbers are left out', stored: asHex(stored),
      params: { gametime: '9x', rate: '' }, expect: { TimeLeft: 60, sampleRate: 22050 } },
  ];
  // A few at once: each page spends most of its time waiting for its splash to end.
  describe('the game time and the sound\'s rate', { concurrency: 3 }, () => {
    for (const c of cases) {
      test(c.name, kStep, async () => {
        await withGame(c.stored, c.params ?? {}, async (page) => {
          const got = await titleReading(page);
          assert.equal(got.TimeLeft, c.expect.TimeLeft);
          if (c.expect.sampleRate) assert.equal(got.sampleRate, c.expect.sampleRate);
        });
      });
    }
  });

  test('motion=0 and recoil=0: nothing moves and a recoil never ends', kStep, async () => {
    await withGame(undefined, { motion: '0', recoil: '0' }, async (page) => {
      await waitForTitle(page);
      // Frames go on, the scroller stays.
      const title = await sampleFrames(page, 1500);
      assert.ok(title[title.length - 1].s.framesDrawn > title[0].s.framesDrawn + 10);
      for (const { s } of title) assert.equal(s.TitleOffset, title[0].s.TitleOffset);
      await clickAt(page, 400, 300);
      await waitForState(page, (x) => !x.Intro);
      await missedShot(page);
      const play = await sampleFrames(page, 1500);
      assert.ok(play[0].s.TimeLeft > play[play.length - 1].s.TimeLeft, 'the clock stopped');
      for (const { s } of play) {
        assert.equal(s.Recoil, true, 'the recoil ended');
        assert.deepEqual(s.Targets, play[0].s.Targets);
      }
    });
  });

  test('motion=120 and recoil=250: the scroller steps and the recoil lasts as set', kStep,
       async () => {
    await withGame(asHex(record({ motion: 10, recoil: 10 })), { motion: '120', recoil: '250' },
                   async (page) => {
      await waitForTitle(page);
      assertScrollerPace(await sampleFrames(page, 2500), 120);
      await clickAt(page, 400, 300);
      await waitForState(page, (x) => !x.Intro);
      // Leaving the title started the recoil timer with the others; its tick stops it. A shot
      // after that starts it afresh.
      await missedShot(page);
      await waitForState(page, (x) => !x.Recoil);
      const shot = await missedShot(page);
      // The recoil began after the shot was fired, and its timer cannot end it sooner than set
      // (less a millisecond: the game's timers count whole milliseconds).
      const ended = await page.waitForFunction(
        () => (window.cirroluxTest.state().Recoil ? null : performance.now()),
        { polling: 'raf', timeout: 30000 },
      );
      const lasted = (await ended.jsonValue()) - shot.at;
      assert.ok(lasted >= 249, `the recoil ended ${lasted.toFixed(0)} ms after the shot`);
    });
  });

  test('the settings form writes the 8 bytes as hex; the game starts with them', kStep,
       async () => {
    await withGame(undefined, {}, async (page) => {
      await titleReading(page);
      await page.click('#settings summary');
      const form = '#settings-form';
      // The form shows the settings in force.
      assert.equal(await page.$eval(`${form} [name=gametime]`, (e) => e.value), '180');
      await page.$eval(`${form} [name=gametime]`, (e) => { e.value = ''; });
      await page.type(`${form} [name=gametime]`, '75');
      await page.click(`${form} [name=music]`);
      await page.$eval(`${form} [name=rate]`, (e) => { e.value = ''; });
      await page.type(`${form} [name=rate]`, '22050');
      // Typing in the form is not for the game: the title stays, frames after the keys.
      const typed = (await waitForState(page, (x) => x.framesDrawn > 0)).framesDrawn;
      const later = await waitForState(page, (x, n) => x.framesDrawn > n + 2, typed);
      assert.equal(later.Intro, true);
      await Promise.all([page.waitForNavigation({ waitUntil: 'load' }),
                         page.click(`${form} button[type=submit]`)]);
      assert.equal(await page.evaluate((key) => localStorage.getItem(key), kStorageKey),
                   asHex(record({ gameTime: 75, music: 0, rate: 22050 })));
      await page.waitForFunction(() => window.cirroluxTest !== undefined, { timeout: 60000 });
      await page.evaluate(() => window.cirroluxTest.ready);
      assert.deepEqual(await titleReading(page), { TimeLeft: 75, sampleRate: 22050 });
      assert.equal(await page.$eval(`${form} [name=gametime]`, (e) => e.value), '75');
      assert.equal(await page.$eval(`${form} [name=music]`, (e) => e.checked), false);
      // The defaults again: nothing stored.
      await page.click('#settings summary');
      await Promise.all([page.waitForNavigation({ waitUntil: 'load' }),
                         page.click('#settings-reset')]);
      assert.equal(await page.evaluate((key) => localStorage.getItem(key), kStorageKey), null);
      await page.waitForFunction(() => window.cirroluxTest !== undefined, { timeout: 60000 });
      await page.evaluate(() => window.cirroluxTest.ready);
      assert.equal((await titleReading(page)).TimeLeft, 180);
    });
  });
});
