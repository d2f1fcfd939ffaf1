// The keys in headless Chromium: the game reads the physical key (KeyboardEvent.code), keeps its
// own keys from the browser and leaves every other key its browser meaning; P pauses as Pause
// does; F11 offers at most 256 screenshots a visit, numbered from 0 again at the next.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { chromiumOnly, sharedBrowser, state, waitForState, waitForTitle } from './harness.mjs';

const kStep = { timeout: 120000 };
// Keys given with their own `key`, `code` and key code, as a layout makes them, are sent through
// Chromium's DevTools protocol (Input.dispatchKeyEvent); WebDriver's key actions take a key alone.
const kCdpKeys = chromiumOnly(kStep, 'keys sent with their own key, code and key code ' +
                                     '(Input.dispatchKeyEvent)');

// A key press as the browser delivers it, with its own `key` (what the layout makes of it) and
// `code` (the physical key); `modifiers` 1 is Alt.
async function pressKey(cdp, { key, code, keyCode, modifiers = 0 }) {
  for (const type of ['rawKeyDown', 'keyUp']) {
    await cdp.send('Input.dispatchKeyEvent', {
      type,
      key,
      code,
      windowsVirtualKeyCode: keyCode,
      modifiers,
    });
  }
}

// From the page's start: for each key down, whether the page kept it from the browser (seen after
// the game's own handler, on the window).
function logKeys(page) {
  return page.evaluateOnNewDocument(() => {
    window.keysKept = [];
    window.addEventListener('keydown', (e) => window.keysKept.push([e.code, e.defaultPrevented]));
  });
}

// The screenshots the game offers, recorded in window.offered instead of downloaded (the download
// itself is the play test's).
function recordOffers(page) {
  return page.evaluate(() => {
    window.offered = [];
    window.cirroluxPage.offerDownload = (name, bytes) => window.offered.push([name, bytes.length]);
  });
}

describe('the keys of the page', () => {
  const shared = sharedBrowser();

  test('the game keeps its own keys from the browser and no other', kCdpKeys, async () => {
    const { page, errors } = await shared.open({ seed: '1' }, logKeys);
    try {
      const cdp = await page.createCDPSession();
      await recordOffers(page);
      await waitForTitle(page);
      // In play.
      await page.keyboard.press('KeyA');
      await waitForState(page, (s) => !s.Intro);
      const keys = [
        { key: 'F1', code: 'F1', keyCode: 112, kept: true },
        { key: 'F2', code: 'F2', keyCode: 113, kept: true },
        { key: 'F4', code: 'F4', keyCode: 115, kept: true },
        { key: 'F11', code: 'F11', keyCode: 122, kept: true },
        { key: 'Pause', code: 'Pause', keyCode: 19, kept: true },
        { key: 'Enter', code: 'Enter', keyCode: 13, modifiers: 1, kept: true },
        { key: 'Enter', code: 'Enter', keyCode: 13, kept: false },
        { key: 'Tab', code: 'Tab', keyCode: 9, kept: false },
        { key: 'F3', code: 'F3', keyCode: 114, kept: false },
        { key: 'p', code: 'KeyP', keyCode: 80, kept: false },
        { key: 'ArrowDown', code: 'ArrowDown', keyCode: 40, kept: false },
        { key: 'Escape', code: 'Escape', keyCode: 27, kept: true },
      ];
      // The focus stays on the game's canvas throughout: Tab is not let move it.
      for (const k of keys) {
        await page.focus('#screen');
        await pressKey(cdp, k);
      }
      await page.waitForFunction((n) => window.keysKept.length >= n, { timeout: 30000 },
                                 keys.length + 1);
      const seen = await page.evaluate(() => window.keysKept.slice(1));
      assert.deepEqual(seen, keys.map((k) => [k.code, k.kept]));
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
    }
  });

  test('the physical key counts, whatever the layout names it', kCdpKeys, async () => {
    const { page } = await shared.open({ seed: '1' });
    try {
      const cdp = await page.createCDPSession();
      await waitForTitle(page);
      await page.keyboard.press('KeyA');
      await waitForState(page, (s) => !s.Intro);
      // The key F2 named otherwise switches the sky; another key named F2 does not.
      await pressKey(cdp, { key: 'F3', code: 'F2', keyCode: 113 });
      const sky = await waitForState(page, (s) => s.AltSky);
      await pressKey(cdp, { key: 'F2', code: 'F3', keyCode: 113 });
      // Pause as a marker: it comes after the key above, so that key has been handled.
      await page.keyboard.press('Pause');
      const after_ = await waitForState(page, (s) => s.Paused);
      assert.equal(after_.AltSky, sky.AltSky);
      // On a layout where that key is another letter, the key of P still pauses.
      await pressKey(cdp, { key: 'q', code: 'KeyP', keyCode: 81 });
      await waitForState(page, (s) => !s.Paused);
    } finally {
      await page.close();
    }
  });

  test('P pauses and starts again as Pause does', kStep, async () => {
    const { page } = await shared.open({ seed: '1' });
    try {
      await waitForTitle(page);
      // On the title P only leaves it.
      await page.keyboard.press('KeyP');
      const play = await waitForState(page, (s) => !s.Intro);
      assert.equal(play.Paused, false);
      for (const [first, second] of [['KeyP', 'KeyP'], ['KeyP', 'Pause'], ['Pause', 'KeyP']]) {
        await page.keyboard.press(first);
        await waitForState(page, (s) => s.Paused);
        await page.keyboard.press(second);
        await waitForState(page, (s) => !s.Paused);
      }
    } finally {
      await page.close();
    }
  });

  test('F11 offers Screen0.bmp to Screen255.bmp, then nothing, from 0 each visit', kStep,
       async () => {
    const { page } = await shared.open({ seed: '1' });
    try {
      await recordOffers(page);
      await waitForTitle(page);
      for (let i = 0; i < 256; ++i) await page.keyboard.press('F11');
      await page.waitForFunction(() => window.offered.length >= 256, { timeout: 60000 });
      // One more, then a key that leaves the title: once that is seen, F11 was handled.
      await page.keyboard.press('F11');
      await page.keyboard.press('KeyA');
      await waitForState(page, (s) => !s.Intro);
      const offered = await page.evaluate(() => window.offered);
      assert.equal(offered.length, 256);
      offered.forEach(([name, size], n) => {
        assert.equal(name, `Screen${n}.bmp`);
        assert.equal(size, 1440054);
      });
      // The next visit counts from 0 again.
      await page.reload({ waitUntil: 'load' });
      await page.waitForFunction(() => window.cirroluxTest !== undefined, { timeout: 60000 });
      await page.evaluate(() => window.cirroluxTest.ready);
      await recordOffers(page);
      await waitForState(page, (s) => s.framesDrawn > 0);
      await page.keyboard.press('F11');
      await page.waitForFunction(() => window.offered.length >= 1, { timeout: 30000 });
      assert.deepEqual(await page.evaluate(() => window.offered), [['Screen0.bmp', 1440054]]);
      assert.equal((await state(page)).Intro, true, 'F11 leaves the title as it is');
    } finally {
      await page.close();
    }
  });
});
