// The page's full screen and the picture's size in headless Chromium: the settings' full-screen
// byte asks for the page's full screen, which comes at the player's first click; Alt+Enter
// switches it and follows the player leaving it by the browser's own means; the picture is shown
// at the largest whole multiple of its size that fits the page, fitted where none does and in
// full screen, always crisp.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { chromiumOnly, sharedBrowser, waitForState, waitForTitle } from './harness.mjs';

const kStep = { timeout: 120000 };
const kDefaultViewport = { width: 1000, height: 760, deviceScaleFactor: 1 };

// From the page's start: every click and key (in the capture phase, before the page's own
// handlers) and every change of the full screen, in order, in window.fullScreenLog.
function logFullScreen(page) {
  return page.evaluateOnNewDocument(() => {
    window.fullScreenLog = [];
    const log = (entry) => window.fullScreenLog.push(entry);
    window.addEventListener('mousedown', () => log('click'), { capture: true });
    window.addEventListener('keydown', (e) => log(`key ${e.code}`), { capture: true });
    document.addEventListener('fullscreenchange', () =>
      log(document.fullscreenElement ? `full ${document.fullscreenElement.id}` : 'left'));
  });
}

const fullScreenLog = (page) => page.evaluate(() => window.fullScreenLog);
const waitForLog = (page, entry, count = 1) =>
  page.waitForFunction((e, n) => window.fullScreenLog.filter((x) => x === e).length >= n,
                       { timeout: 30000 }, entry, count);

// The value of `fn` (a function or its source) in the page once it is neither null nor false,
// evaluated as the page's own code and not as a gesture of the player.
async function quietWait(cdp, fn, timeout = 60000) {
  const end = Date.now() + timeout;
  for (;;) {
    const { result, exceptionDetails } = await cdp.send('Runtime.evaluate', {
      expression: `(${fn})()`,
      returnByValue: true,
      userGesture: false,
    });
    if (!exceptionDetails && result.value !== null && result.value !== false) return result.value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${fn}`);
    await new Promise((done) => setTimeout(done, 50));
  }
}

async function altEnter(page) {
  await page.keyboard.down('AltLeft');
  await page.keyboard.press('Enter');
  await page.keyboard.up('AltLeft');
}

// The canvas' size on the page, in CSS pixels, and how it is scaled.
const shown = (page) =>
  page.$eval('#screen', (canvas) => {
    const r = canvas.getBoundingClientRect();
    return { width: r.width, height: r.height, rendering: getComputedStyle(canvas).imageRendering };
  });

describe('the page full screen', () => {
  const shared = sharedBrowser();

  // What starts the page's full screen, by the stored full-screen byte and the address: the
  // player's first click, or (the game starting in the page) the first Alt+Enter.
  const starts = [
    { name: 'nothing stored', params: { window: null }, atClick: true },
    { name: 'window=1', params: { window: '1' }, atClick: false },
    { name: 'stored byte 0', stored: 'b4000128280144ac', params: { window: null }, atClick: false },
    { name: 'stored byte 0, window=0', stored: 'b4000128280144ac', params: { window: '0' },
      atClick: true },
  ];
  for (const c of starts) {
    test(`${c.name}: full screen ${c.atClick ? 'at the first click' : 'at Alt+Enter'}`,
         chromiumOnly(kStep, 'reading the page without granting it a gesture (Runtime.evaluate ' +
                             'with userGesture false); WebDriver BiDi\'s evaluate is a gesture'),
         async () => {
      const context = await shared.chromium.browser.createBrowserContext();
      try {
        const page = await context.newPage();
        await logFullScreen(page);
        if (c.stored) {
          await page.evaluateOnNewDocument(
            (value) => localStorage.setItem('cirrolux.config', value), c.stored);
        }
        const given = Object.entries({ test: '1', seed: '1', ...c.params });
        const query = new URLSearchParams(given.filter(([, value]) => value !== null));
        await page.goto(`${shared.server.url}index.html?${query}`, { waitUntil: 'load' });
        // Read without puppeteer's evaluate, which counts as a gesture: the page has had none.
        const cdp = await page.createCDPSession();
        const titleAt = await quietWait(cdp, () => {
          const t = window.cirroluxTest;
          const s = t ? t.state() : null;
          if (!s || !s.Intro || s.splashShown || s.framesDrawn === 0) return null;
          const r = document.getElementById('screen').getBoundingClientRect();
          return { x: r.left + r.width / 2, y: r.top + r.height / 2, frames: s.framesDrawn };
        });
        // A few frames on the title: it asked for the full screen, and was refused.
        const framesAfter = titleAt.frames + 5;
        await quietWait(cdp, `() => window.cirroluxTest.state().framesDrawn > ${framesAfter}`);
        assert.deepEqual(await quietWait(cdp, () => [document.fullscreenElement === null,
                                                     navigator.userActivation.hasBeenActive]),
                         [true, false]);
        await page.mouse.click(titleAt.x, titleAt.y);
        await waitForState(page, (s) => !s.Intro);
        // Started in the page, the game's first Alt+Enter asks for the full screen.
        if (!c.atClick) await altEnter(page);
        await waitForLog(page, 'full stage');
        const log = (await fullScreenLog(page)).filter((x) => x !== 'key AltLeft');
        const expected = c.atClick ? ['click', 'full stage'] : ['click', 'key Enter', 'full stage'];
        assert.deepEqual(log, expected);
      } finally {
        await context.close();
      }
    });
  }

  test('Alt+Enter switches the page full screen; leaving it otherwise is followed', kStep,
       async () => {
    const { page } = await shared.open({ seed: '1' }, logFullScreen);
    try {
      await waitForTitle(page);
      await altEnter(page);
      await waitForLog(page, 'full stage');
      // On the title Alt+Enter also leaves it, as any key does.
      await waitForState(page, (x) => !x.Intro);
      await altEnter(page);
      await waitForLog(page, 'left');
      await altEnter(page);
      await waitForLog(page, 'full stage', 2);
      // Left by other means than the game's (the browser's Esc ends it so): the game notes it,
      // and the next Alt+Enter asks for the full screen again instead of leaving it.
      await page.evaluate(() => document.exitFullscreen());
      await waitForLog(page, 'left', 2);
      await altEnter(page);
      await waitForLog(page, 'full stage', 3);
      assert.deepEqual((await fullScreenLog(page)).filter((x) => !x.startsWith('key')),
                       ['full stage', 'left', 'full stage', 'left', 'full stage']);
    } finally {
      await page.close();
    }
  });

  test('the picture: a whole multiple that fits, fitted otherwise and in full screen', kStep,
       async () => {
    const { page } = await shared.open({ seed: '1' }, logFullScreen);
    try {
      await waitForTitle(page);
      // The page's size in CSS pixels and its device pixels to a CSS pixel.
      const cases = [
        { viewport: { width: 1000, height: 760, deviceScaleFactor: 1 }, size: [800, 600] },
        { viewport: { width: 1700, height: 1300, deviceScaleFactor: 1 }, size: [1600, 1200] },
        { viewport: { width: 2500, height: 1850, deviceScaleFactor: 1 }, size: [2400, 1800] },
        // Not even 1:1 fits: as large as fits, the aspect kept.
        { viewport: { width: 700, height: 500, deviceScaleFactor: 1 }, size: [666, 500] },
        { viewport: { width: 1000, height: 400, deviceScaleFactor: 1 }, size: [533, 400] },
        // Whole multiples in device pixels: 3 device pixels a surface pixel, and 2.
        { viewport: { width: 1300, height: 1000, deviceScaleFactor: 2 }, size: [1200, 900] },
        { viewport: { width: 1000, height: 760, deviceScaleFactor: 2 }, size: [800, 600] },
      ];
      for (const c of cases) {
        await page.setViewport(c.viewport);
        const [width, height] = c.size;
        // The page lays out again after the resize; a size that never comes is reported below.
        await page.waitForFunction(
          (w, h) => {
            const r = document.getElementById('screen').getBoundingClientRect();
            return r.width === w && r.height === h;
          },
          { timeout: 10000 },
          width,
          height,
        ).catch(() => {});
        const got = await shown(page);
        assert.deepEqual([got.width, got.height], c.size, JSON.stringify(c.viewport));
        assert.ok(['pixelated', 'crisp-edges'].includes(got.rendering), got.rendering);
      }
      // In full screen the picture is as large as the screen allows, whole multiple or not.
      await page.setViewport(kDefaultViewport);
      await altEnter(page);
      await waitForLog(page, 'full stage');
      await page.waitForFunction(
        () => document.getElementById('screen').getBoundingClientRect().width !== 800,
        { timeout: 10000 },
      ).catch(() => {});
      const full = await shown(page);
      const room = await page.evaluate(() => [innerWidth, innerHeight]);
      const scale = Math.min(room[0] / 800, room[1] / 600);
      assert.deepEqual([full.width, full.height],
                       [Math.floor(800 * scale), Math.floor(600 * scale)], `room ${room}`);
      assert.notEqual(scale, 1, `a screen of ${room} tells nothing`);
    } finally {
      // Out of the full screen first: Firefox does not finish a viewport change in full screen.
      await page.evaluate(() => document.fullscreenElement && document.exitFullscreen());
      await page.setViewport(kDefaultViewport);
      await page.close();
    }
  });
});
