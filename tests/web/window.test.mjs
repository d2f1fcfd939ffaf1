// The game in Chromium with a window, on a virtual X screen of its own, for what a headless
// browser does not do. The right-button drag: headless Chromium grants the pointer lock but gives
// no true movements while it is held; here the page locks the pointer at the right press, its
// movements move the aim point as a desktop pointer moves, stopping at 0 and 799, and the release
// puts the aim back on the drag point and ends the lock; in a frame that may not lock the pointer
// the drag scrolls from the plain positions; no context menu opens over the game. The focus: a
// page that is shown draws without the keyboard focus (a popup of its own has it, or the page
// around its frame), from its start.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';

import {
  chromiumOnly,
  pointerCoordinate,
  sharedBrowser,
  state,
  surfacePoint,
  waitForState,
  waitForTitle,
} from './harness.mjs';

const kStep = { timeout: 120000 };

// Waits until the aim point is (x, y); fails with the state where it stayed.
async function waitForAim(page, x, y) {
  try {
    return await waitForState(page, (s, at) => s.MouseX === at[0] && s.MouseY === at[1], [x, y],
                              10000);
  } catch {
    const s = await page.evaluate(() => window.cirroluxTest.state());
    assert.fail(`the aim stayed at ${s.MouseX}, ${s.MouseY}, not ${x}, ${y}`);
  }
}

// Every context menu event that reaches the page, whether the page kept it from opening.
function logContextMenus(page) {
  return page.evaluateOnNewDocument(() => {
    window.contextMenus = [];
    window.addEventListener('contextmenu', (e) => window.contextMenus.push(e.defaultPrevented));
  });
}

describe('the game in a browser window', () => {
  const shared = sharedBrowser({ withWindow: true });

  test('the pointer is locked: its movements aim, stopping at 0 and 799', kStep, async () => {
    const { page, errors } = await shared.open({ seed: '1' }, logContextMenus);
    // The X server's own pointer, moved and pressed as a player's mouse would be.
    const x = (...args) =>
      execFileSync('/usr/bin/xdotool', args.map(String),
                   { env: { ...process.env, DISPLAY: shared.xvfb.display } });
    // In whole steps: the X server moves by whole pixels.
    const moveBy = async (dx, dy, steps) => {
      assert.ok(dx % steps === 0 && dy % steps === 0);
      for (let i = 0; i < steps; ++i) {
        x('mousemove_relative', '--', dx / steps, dy / steps);
        await new Promise((done) => setTimeout(done, 20));
      }
    };
    try {
      await waitForTitle(page);
      // Where the page lies on the X screen: a real move's screen and page positions.
      await page.evaluate(() => {
        window.lastMove = null;
        window.addEventListener('mousemove', (e) => {
          window.lastMove = [e.screenX - e.clientX, e.screenY - e.clientY];
        });
      });
      x('mousemove', 600, 500);
      const handle = await page.waitForFunction(() => window.lastMove, { timeout: 30000 });
      const [left, top] = await handle.jsonValue();
      // The canvas is shown 1:1 here: a pixel of movement is a pixel of aim.
      assert.equal(await page.$eval('#screen', (c) => c.getBoundingClientRect().width), 800);
      const drag = await surfacePoint(page, 400, 300);
      x('mousemove', Math.floor(left + drag.x), Math.floor(top + drag.y));
      await waitForState(page, (s) => s.MouseX === 400 && s.MouseY === 300);
      x('click', 1);
      await waitForState(page, (s) => !s.Intro);
      x('mousedown', 3);
      await page.waitForFunction(
        () => document.pointerLockElement === document.getElementById('screen'),
        { timeout: 30000 },
      );
      const dragging = await waitForState(page, (s) => s.Dragging);
      assert.deepEqual([dragging.DragX, dragging.DragY], [400, 300]);
      // 450 px right: the aim stops at the right edge as a pointer at the screen's edge would,
      // and the view scrolls toward it.
      await moveBy(450, 18, 9);
      const right = await waitForAim(page, 799, 318);
      // 450 px back: from the edge, not from where a free pointer would be.
      await moveBy(-450, 0, 9);
      const back = await waitForAim(page, 349, 318);
      // Far left and up: the aim stops at 0.
      await moveBy(-480, -400, 16);
      const corner = await waitForAim(page, 0, 0);
      for (const s of [right, back, corner]) {
        assert.equal(s.Dragging, true);
        assert.ok(s.ScrollX % 10 === 0, `the drag scrolls in steps of 10 px: ${s.ScrollX}`);
      }
      assert.ok(back.ScrollX < 0, 'the view scrolled toward the aim');
      x('mouseup', 3);
      const released = await waitForState(page, (s) => !s.Dragging);
      assert.deepEqual([released.MouseX, released.MouseY], [400, 300]);
      await page.waitForFunction(() => document.pointerLockElement === null, { timeout: 30000 });
      // The pointer shows where it was locked: the moves that follow start from the drag point.
      x('mousemove_relative', '--', 5, 0);
      await waitForAim(page, 405, 300);
      // A right click over the game: no context menu.
      x('click', 3);
      await page.waitForFunction(() => window.contextMenus.length > 0, { timeout: 30000 });
      const menus = await page.evaluate(() => window.contextMenus);
      assert.deepEqual(menus, menus.map(() => true), 'a context menu was let open');
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
    }
  });

  test('a shown page draws without the keyboard focus; the timers go on',
       chromiumOnly(kStep, 'a popup of the page taking the focus: Firefox on the bare X screen ' +
                           'opens it and leaves the focus with the page'), async () => {
    const { page } = await shared.open({ seed: '1' });
    try {
      await waitForTitle(page);
      await page.keyboard.press('KeyA');
      await waitForState(page, (s) => !s.Intro);
      // A window of the page's own opens over it and takes the focus; the page stays shown.
      await page.evaluate(() => {
        window.other = window.open('about:blank', 'other', 'popup,width=300,height=200');
      });
      await page.waitForFunction(() => !document.hasFocus(), { timeout: 30000 });
      const unfocused = await state(page);
      // Frames go on, as the clock does, and the popup still has the focus.
      await waitForState(page, (s, n) => s.framesDrawn > n + 10, unfocused.framesDrawn);
      await waitForState(page, (s, t) => s.TimeLeft < t, unfocused.TimeLeft);
      assert.deepEqual(await page.evaluate(() => [document.hasFocus(), document.visibilityState]),
                       [false, 'visible']);
      await page.evaluate(() => window.other.close());
    } finally {
      await page.close();
    }
  });

  test('a game in a frame draws while the page around it has the focus', kStep, async () => {
    const page = await shared.chromium.browser.newPage();
    try {
      await page.goto(`${shared.server.url}blank`);
      await page.setContent(
        `<body style="margin:0"><input id="search"><iframe
           src="${shared.server.url}index.html?test=1&window=1&seed=1"
           style="border:0;width:1000px;height:700px"></iframe></body>`,
        { waitUntil: 'load' },
      );
      const frame = page.frames().find((f) => f.url().includes('test=1'));
      await frame.waitForFunction(() => window.cirroluxTest !== undefined, { timeout: 60000 });
      await frame.evaluate(() => window.cirroluxTest.ready);
      // The page around takes the focus back to its own field, as a portal's search box keeps it.
      await page.focus('#search');
      await frame.waitForFunction(() => !document.hasFocus(), { timeout: 30000 });
      const unfocused = await state(frame);
      // The splash, then the title, drawn with no click.
      await waitForState(frame, (s, n) => s.Intro && !s.splashShown && s.framesDrawn > n + 10,
                         unfocused.framesDrawn);
      const focus = await Promise.all([
        page.evaluate(() => document.activeElement.id),
        frame.evaluate(() => [document.hasFocus(), document.visibilityState]),
      ]);
      assert.deepEqual(focus, ['search', [false, 'visible']]);
    } finally {
      await page.close();
    }
  });

  test('in a frame that may not lock the pointer the drag follows its positions', kStep,
       async () => {
    const page = await shared.chromium.browser.newPage();
    try {
      // A page of the site, for the frame to be of the same site.
      await page.goto(`${shared.server.url}blank`);
      // The game in a frame of the same site, sandboxed without the pointer lock.
      await page.setContent(
        `<body style="margin:0"><iframe sandbox="allow-scripts allow-same-origin"
           src="${shared.server.url}index.html?test=1&window=1&seed=1"
           style="border:0;width:1000px;height:700px"></iframe></body>`,
        { waitUntil: 'load' },
      );
      const frame = page.frames().find((f) => f.url().includes('test=1'));
      await frame.waitForFunction(() => window.cirroluxTest !== undefined, { timeout: 60000 });
      await frame.evaluate(() => {
        window.lockRefused = 0;
        document.addEventListener('pointerlockerror', () => ++window.lockRefused);
        return window.cirroluxTest.ready;
      });
      await waitForState(frame, (s) => s.Intro && !s.splashShown);
      const at = async (x, y) => {
        const r = await frame.evaluate(() => {
          const { left, top } = document.getElementById('screen').getBoundingClientRect();
          return { left, top };
        });
        return { x: pointerCoordinate(r.left + x, 1), y: pointerCoordinate(r.top + y, 1) };
      };
      const start = await at(400, 300);
      await page.mouse.click(start.x, start.y);
      await waitForState(frame, (s) => !s.Intro);
      await page.mouse.down({ button: 'right' });
      await waitForState(frame, (s) => s.Dragging);
      await frame.waitForFunction(() => window.lockRefused > 0, { timeout: 30000 });
      const to = await at(600, 250);
      await page.mouse.move(to.x, to.y, { steps: 5 });
      const moved = await waitForState(frame, (s) => s.MouseX === 600 && s.ScrollX <= -50);
      assert.equal(moved.MouseY, 250);
      assert.ok(moved.ScrollX % 10 === 0, `the drag scrolls in steps of 10 px: ${moved.ScrollX}`);
      await page.mouse.up({ button: 'right' });
      const released = await waitForState(frame, (s) => !s.Dragging);
      assert.deepEqual([released.MouseX, released.MouseY], [400, 300]);
      assert.equal(await frame.evaluate(() => document.pointerLockElement), null);
    } finally {
      await page.close();
    }
  });
});
