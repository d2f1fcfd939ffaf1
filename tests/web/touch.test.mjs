// Touch play on emulated phones and a tablet (Chromium's device emulation, real touch events sent
// through the DevTools protocol): the picture and the controls share the screen in both
// orientations, a finger on the picture is the mouse (the shot at touch-down, a second finger the
// right button), the buttons scroll the scene and press the keys a keyboard would, a tap is the
// key that the end of a game waits for, the sound starts at the first tap, and the browser's own
// gestures stay off the game.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { KnownDevices } from 'puppeteer-core';

import { chromiumOnly, sharedBrowser, state, waitForState, waitForTitle } from './harness.mjs';

// Device emulation (page.emulate) and touch events (Input.dispatchTouchEvent) are Chromium's
// DevTools protocol; Firefox's WebDriver BiDi has neither a touch screen to emulate nor touches.
const kStep = chromiumOnly({ timeout: 180000 },
                           'phone emulation and touch events (DevTools protocol)');

// Fingers on the screen, each [x, y] in CSS pixels with its own id; touchEnd lifts the ones named.
function fingers(cdp) {
  const send = (type, points) =>
    cdp.send('Input.dispatchTouchEvent', {
      type,
      touchPoints: points.map(({ id, x, y }) => ({ id, x: Math.round(x), y: Math.round(y) })),
    });
  return {
    down: (...points) => send('touchStart', points),
    move: (...points) => send('touchMove', points),
    up: (...points) => send('touchEnd', points),
    async tap(point) {
      await send('touchStart', [{ id: 0, ...point }]);
      await send('touchEnd', [{ id: 0, ...point }]);
    },
  };
}

const rect = (page, selector) =>
  page.evaluate((s) => {
    const r = document.querySelector(s).getBoundingClientRect();
    return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
  }, selector);

const centreOf = (r) => ({ x: (r.left + r.right) / 2, y: (r.top + r.bottom) / 2 });

// Where the canvas shows surface point (x, y), in CSS pixels, and back.
async function at(page, x, y) {
  const r = await rect(page, '#screen');
  return { x: r.left + ((x + 0.5) * r.width) / 800, y: r.top + ((y + 0.5) * r.height) / 600 };
}

const button = (page, selector) => rect(page, selector).then(centreOf);

// The state once `frames` more frames have been drawn.
async function framesLater(page, frames) {
  const start = (await state(page)).framesDrawn;
  return waitForState(page, (s, n) => s.framesDrawn >= n, start + frames);
}

async function openOn(shared, device, params = {}) {
  return shared.open({ seed: '7', ...params }, async (page) => {
    await page.emulate(KnownDevices[device]);
    await page.evaluateOnNewDocument(() => {
      window.offered = [];
      window.browserGestures = [];
      for (const type of ['contextmenu', 'selectstart', 'dblclick']) {
        window.addEventListener(type, (e) => window.browserGestures.push([type, e.defaultPrevented]));
      }
    });
  });
}

describe('touch play', () => {
  const shared = sharedBrowser();

  test('the picture and the controls share the screen, held either way', kStep, async () => {
    const devices = ['Pixel 5', 'Pixel 5 landscape', 'iPhone 13', 'iPhone 13 landscape',
      'iPad (gen 7)', 'iPad (gen 7) landscape'];
    for (const device of devices) {
      const { page, errors } = await openOn(shared, device);
      try {
        const { width, height } = KnownDevices[device].viewport;
        const seen = await page.evaluate(() => {
          const box = (e) => {
            const r = e.getBoundingClientRect();
            return { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
          };
          return {
            touch: document.body.classList.contains('touch'),
            screen: box(document.getElementById('screen')),
            buttons: [...document.querySelectorAll('.controls button')]
              .filter((b) => b.offsetParent !== null).map(box),
            turn: document.getElementById('turn').offsetHeight > 0,
            scrolls: document.scrollingElement.scrollHeight > innerHeight
              || document.scrollingElement.scrollWidth > innerWidth,
          };
        });
        const s = seen.screen;
        const w = s.right - s.left, h = s.bottom - s.top;
        assert.ok(seen.touch, device);
        assert.ok(Math.abs(w * 600 - h * 800) <= 800, `${device}: ${w} x ${h} keeps 4:3`);
        assert.equal(seen.buttons.length, 10, device);
        for (const b of seen.buttons) {
          assert.ok(b.right - b.left >= 44 && b.bottom - b.top >= 44, `${device}: a control of 44 px`);
          assert.ok(b.left >= 0 && b.top >= 0 && b.right <= width && b.bottom <= height,
            `${device}: a control inside the screen`);
          const overlaps = b.left < s.right && b.right > s.left && b.top < s.bottom && b.bottom > s.top;
          assert.ok(!overlaps, `${device}: a control over the picture`);
        }
        assert.ok(!seen.scrolls, `${device}: the page scrolls`);
        if (width > height) {
          // Landscape: the picture as tall as the screen, or as wide as the room between the
          // controls.
          const left = Math.max(...seen.buttons.filter((b) => b.right <= s.left).map((b) => b.right));
          const right = Math.min(...seen.buttons.filter((b) => b.left >= s.right).map((b) => b.left));
          assert.ok(h >= height - 1 || right - left - w <= 24, `${device}: ${w} x ${h} fills the room`);
          assert.ok(!seen.turn, device);
        } else {
          // Portrait: across the width, the controls under it, a word to turn the phone.
          assert.ok(w >= width - 1, `${device}: ${w} across ${width}`);
          assert.ok(seen.buttons.every((b) => b.top >= s.bottom), `${device}: controls below`);
          assert.ok(seen.turn, device);
        }
        assert.deepEqual(errors, []);
      } finally {
        await page.close();
      }
    }
  });

  test('a whole game by touch on a phone', kStep, async () => {
    const { page, errors } = await openOn(shared, 'Pixel 5 landscape');
    try {
      const cdp = await page.createCDPSession();
      const touch = fingers(cdp);
      await page.evaluate(() => {
        window.cirroluxPage.offerDownload = (name, bytes) => window.offered.push([name, bytes.length]);
      });
      await waitForTitle(page);

      // The first tap leaves the title, fires no shot and starts the sound.
      await touch.tap(await at(page, 400, 300));
      let s = await waitForState(page, (t) => !t.Intro);
      assert.equal(s.Ammo, 6);
      await page.waitForFunction(() => window.cirroluxTest.audio().contextState === 'running',
        { timeout: 30000 });

      // The shot leaves at touch-down, where the finger is, the finger still down.
      await touch.down({ id: 0, ...(await at(page, 230, 170)) });
      s = await waitForState(page, (t) => t.Ammo === 5);
      assert.ok(Math.abs(s.MouseX - 230) <= 1 && Math.abs(s.MouseY - 170) <= 1,
        `aimed at ${s.MouseX}, ${s.MouseY}`);
      assert.ok(s.audio.wavesStarted >= 1);
      // A second finger: the right button, the reload.
      await touch.down({ id: 1, ...(await at(page, 600, 500)) });
      s = await waitForState(page, (t) => t.Dragging);
      assert.equal(s.Ammo, 6);
      assert.deepEqual([s.DragX, s.DragY], [s.MouseX, s.MouseY]);
      // While it stays, the first finger drags the scene: right of the drag point, the view pans
      // right.
      const dragX = s.DragX;
      await touch.move({ id: 0, ...(await at(page, 330, 170)) });
      s = await waitForState(page, (t) => t.ScrollX <= -100);
      assert.equal(s.DragX, dragX);
      await touch.up({ id: 1, ...(await at(page, 600, 500)) });
      s = await waitForState(page, (t) => !t.Dragging);
      assert.equal(s.MouseX, dragX, 'the aim back on the drag point');
      await touch.up({ id: 0, ...(await at(page, 330, 170)) });

      // The scroll buttons, held: the whole scene one way, then the other; at the release the
      // aim leaves the edge and the view stays.
      for (const [selector, column, end] of [['[data-hold="799"]', 799, -800], ['[data-hold="0"]', 0, 0]]) {
        const p = await button(page, selector);
        await touch.down({ id: 2, ...p });
        s = await waitForState(page, (t, e) => t.ScrollX === e, end);
        assert.equal(s.MouseX, column);
        await touch.up({ id: 2, ...p });
        s = await waitForState(page, (t, c) => t.MouseX !== c, column);
        const later = await framesLater(page, 5);
        assert.equal(later.ScrollX, end);
        assert.equal(later.Ammo, 6, 'a scroll button fires nothing');
      }

      // The reload button, after a shot: one tap, one shell (no emulated click fires again).
      await touch.tap(await at(page, 100, 100));
      await waitForState(page, (t) => t.Ammo < 6);
      assert.equal((await framesLater(page, 5)).Ammo, 5);
      await touch.tap(await button(page, '#controls-left [data-reload]'));
      s = await waitForState(page, (t) => t.Ammo === 6 && !t.Dragging);

      // The keys' buttons: pause (a tap on the picture then does nothing), help (a tap closes
      // it and fires nothing), sky, screenshot, new game.
      await touch.tap(await button(page, '[data-key="Pause"]'));
      s = await waitForState(page, (t) => t.Paused);
      await touch.tap(await at(page, 100, 100));
      s = await framesLater(page, 3);
      assert.ok(s.Paused);
      assert.equal(s.Ammo, 6);
      await touch.tap(await button(page, '[data-key="Pause"]'));
      await waitForState(page, (t) => !t.Paused);
      await touch.tap(await button(page, '[data-key="F1"]'));
      await waitForState(page, (t) => t.HelpShown);
      await touch.tap(await at(page, 100, 100));
      s = await waitForState(page, (t) => !t.HelpShown);
      assert.equal(s.Ammo, 6);
      const sky = s.AltSky;
      await touch.tap(await button(page, '[data-key="F2"]'));
      await waitForState(page, (t, was) => t.AltSky !== was, sky);
      await touch.tap(await button(page, '[data-key="F11"]'));
      await page.waitForFunction(() => window.offered.length === 1, { timeout: 30000 });
      assert.deepEqual(await page.evaluate(() => window.offered), [['Screen0.bmp', 1440054]]);
      await touch.tap(await at(page, 100, 100));
      await waitForState(page, (t) => t.Ammo === 5);
      await touch.tap(await button(page, '[data-key="F4"]'));
      s = await waitForState(page, (t) => t.Ammo === 6);
      assert.ok(!s.Paused && !s.HelpShown && !s.GameOver);

      // No browser gesture over the game: a long press, a double tap, a swipe down.
      const p = await at(page, 400, 300);
      await touch.down({ id: 0, ...p });
      await new Promise((done) => setTimeout(done, 1200));
      await touch.up({ id: 0, ...p });
      await touch.tap(p);
      await touch.tap(p);
      await touch.down({ id: 0, ...(await at(page, 400, 20)) });
      for (let y = 60; y <= 560; y += 100) await touch.move({ id: 0, ...(await at(page, 400, y)) });
      await touch.up({ id: 0, ...(await at(page, 400, 560)) });
      const view = await page.evaluate(() => ({
        scale: visualViewport.scale, scrollY, scrollX, gestures: window.browserGestures,
      }));
      assert.deepEqual(view, { scale: 1, scrollY: 0, scrollX: 0, gestures: [] });
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
    }
  });

  test('a tap is the key that the end of a game waits for', kStep, async () => {
    const { page, errors } = await openOn(shared, 'Pixel 5', { gametime: '2' });
    try {
      const touch = fingers(await page.createCDPSession());
      await waitForTitle(page);
      await touch.tap(await at(page, 400, 300));
      await waitForState(page, (t) => !t.Intro);
      await touch.tap(await at(page, 400, 300));
      await waitForState(page, (t) => t.Ammo === 5);
      await waitForState(page, (t) => t.GameOver);
      await touch.tap(await at(page, 400, 300));
      const s = await waitForState(page, (t) => !t.GameOver);
      assert.equal(s.Score, 0);
      assert.equal(s.Ammo, 6, 'a new game, and no shot in it');
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
    }
  });
});
