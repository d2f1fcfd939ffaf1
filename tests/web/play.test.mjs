// One game played in headless Chromium as a player plays it, in order: the splash, the title and
// its pace, a click into play, a shot, a hit, the drag scroll, the sky, the pause, the help, a
// screenshot, the clock's pace and Esc. Every step reads back what the game did through the page's
// test hooks, the canvas or the downloaded file.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import {
  assertScrollerPace,
  audio,
  clickAt,
  engine,
  openGame,
  pageFolder,
  sampleFrames,
  serveFolder,
  shootInPage,
  startBrowser,
  state,
  surfacePoint,
  tickBounds,
  waitForFile,
  waitForState,
} from './harness.mjs';

const kSeed = 20;
const kStep = { timeout: 120000 };

// Waits until `read()` (a number) has grown past `from`; returns the new value.
async function waitForGrowth(read, from, what, timeout = 30000) {
  const end = Date.now() + timeout;
  let value = await read();
  while (!(value > from) && Date.now() < end) {
    await new Promise((done) => setTimeout(done, 50));
    value = await read();
  }
  assert.ok(value > from, `${what} stayed at ${value}`);
  return value;
}

describe('a game in the browser', () => {
  let server;
  let chromium;
  let page;
  let errors;
  let requests;

  before(async () => {
    server = await serveFolder(pageFolder);
    chromium = await startBrowser();
    ({ page, errors, requests } = await openGame(chromium.browser, server.url,
                                                 { seed: String(kSeed) }));
    // Downloads land in the browser's downloads folder: Chromium is told so here, Firefox by its
    // settings at its start.
    if (engine === 'chromium') {
      const cdp = await chromium.browser.target().createCDPSession();
      await cdp.send('Browser.setDownloadBehavior', {
        behavior: 'allow',
        downloadPath: chromium.downloads,
      });
    }
  });

  after(async () => {
    if (chromium) await chromium.close();
    if (server) await server.close();
  });

  test('the splash is shown for at least 2 s, then the title', kStep, async () => {
    // From the start of the module, frame by frame, until the title is drawn.
    const { samples, pixels } = await page.evaluate(
      () =>
        new Promise((done) => {
          const seen = [];
          let last = null;
          let pixels = null;
          // The canvas' pixels at surface points, as 0xRRGGBB: in the middle of the 300x200
          // splash picture and outside it.
          const read = () => {
            const canvas = document.getElementById('screen');
            const context = canvas.getContext('2d');
            const at = (x, y) => {
              const d = context.getImageData(x, y, 1, 1).data;
              return (d[0] << 16) | (d[1] << 8) | d[2];
            };
            const inside = [];
            for (let y = 220; y < 390; y += 20) for (let x = 270; x < 540; x += 30) inside.push(at(x, y));
            // The frames on the picture's edges: the outer one raised (light top and left), the
            // inner one, 2 px in, lowered.
            const frame = [at(400, 200), at(250, 300), at(400, 399), at(549, 300),
                           at(400, 202), at(252, 300), at(400, 397), at(547, 300)];
            return { inside, frame, outside: [at(5, 5), at(795, 595), at(240, 300), at(560, 300)] };
          };
          const frame = () => {
            const now = performance.now();
            const s = window.cirroluxTest.state();
            seen.push({ t: now, gap: last === null ? 0 : now - last, splash: s.splashShown,
                        intro: s.Intro, frames: s.framesDrawn });
            last = now;
            // The page draws the splash before the game counts it shown: the first frame that
            // counts it finds it on the canvas, however few frames a busy machine gives.
            if (s.splashShown && pixels === null) pixels = read();
            if (!s.splashShown && s.framesDrawn > 0) done({ samples: seen, pixels });
            else requestAnimationFrame(frame);
          };
          requestAnimationFrame(frame);
        }),
    );
    assert.ok(pixels, 'the splash was never read');
    assert.ok(pixels.inside.some((c) => c !== 0), 'no splash picture in the middle of the canvas');
    assert.deepEqual(pixels.outside, [0, 0, 0, 0], 'the canvas around the splash is black');
    const [light, dark] = [0xf0f0f0, 0x505050];
    assert.deepEqual(pixels.frame, [light, light, dark, dark, dark, dark, light, light],
                     'the splash is framed raised, and lowered 2 px inside');
    const on = samples.findIndex((x) => x.splash);
    assert.ok(on >= 0, 'the splash was never shown');
    const off = samples.findIndex((x, i) => i > on && !x.splash);
    assert.ok(off > on);
    // The splash came on after the reading before `on` (or after the navigation) and went off by
    // the reading `off`: that span holds its whole time.
    const shownFrom = on === 0 ? 0 : samples[on - 1].t - samples[on - 1].gap;
    assert.ok(samples[off].t - shownFrom >= 2000,
              `splash shown within ${samples[off].t - shownFrom} ms`);
    assert.equal(samples[off].intro, true);
    const s = await state(page);
    assert.equal(s.Intro, true);
    assert.equal(s.ScrollX, 0);
    assert.equal(s.Ammo, 6);
    assert.equal(s.Score, 0);
    assert.equal(s.TimeLeft, 180);
    assert.equal(s.Targets.length, 6);
  });

  test('the title is drawn and its scroller climbs 2 px a motion tick', kStep, async () => {
    const framesBefore = (await state(page)).framesDrawn;
    const samples = await sampleFrames(page, 2500);
    const last = samples[samples.length - 1];
    assert.ok(last.s.framesDrawn > framesBefore, 'no frame drawn on the title');
    assert.ok(samples.every((x) => x.s.Intro && !x.s.splashShown));
    assertScrollerPace(samples, 40);
    // 25 ticks a second is 50 px a second; frames stopping for good would also fail above.
    assert.equal(last.s.ScrollX, 0);
  });

  test('a click leaves the title silently and unlocks the sound', kStep, async () => {
    const before_ = await audio(page);
    await clickAt(page, 400, 300);
    // Read in the frame that left the title: an ambience sound comes only 3 s into play.
    const s = await waitForState(page, (x) => !x.Intro);
    assert.equal(s.Ammo, 6, 'the click into play is no shot');
    assert.equal(s.audio.wavesStarted, before_.wavesStarted, 'a click on the title plays no sound');
    await page.waitForFunction(() => window.cirroluxTest.audio().contextState === 'running',
                               { timeout: 30000 });
  });

  test('a shot takes a shell and its sound reaches WebAudio', kStep, async () => {
    const before_ = await audio(page);
    const s0 = await state(page);
    await clickAt(page, 400, 500);
    const s1 = await waitForState(page, (x, ammo) => x.Ammo !== ammo, s0.Ammo);
    assert.equal(s1.Ammo, s0.Ammo - 1);
    const waves = await waitForGrowth(async () => (await audio(page)).wavesStarted,
                                      before_.wavesStarted, 'waves started');
    assert.ok(waves >= before_.wavesStarted + 1);
    await waitForGrowth(async () => (await audio(page)).samplesFed, before_.samplesFed,
                        'samples fed to WebAudio');
  });

  test('a shot at a target placed by the seed hits it', kStep, async () => {
    // The aim, the press and the release are one task in the page, so the target cannot move
    // between reading its place and the shot: events reach the game before its next tick.
    const result = await shootInPage(page, (s) => {
      // The first flying target whose hit box lies wholly on the screen, aimed at its middle:
      // far targets (even) span 20..70 across and 10..40 down from their sprite's corner,
      // near ones (odd) 20..115 and 20..60.
      const index = [5, 4, 3, 2, 1, 0].find((i) => {
        const t = s.Targets[i];
        return !t.Falling && t.x + 20 >= 0 && t.x + 115 < 800 && t.y + 10 >= 0 && t.y + 60 < 600;
      });
      if (index === undefined) return null;
      const t = s.Targets[index];
      return index % 2 === 0 ? { index, x: t.x + 45, y: t.y + 25 }
                             : { index, x: t.x + 67, y: t.y + 40 };
    });
    assert.ok(result.choice, `no target on the screen: ${JSON.stringify(result.s)}`);
    const { index } = result.choice;
    const points = index % 2 === 0 ? 2 : 1;
    const s = await waitForState(page, (x, ammo) => x.Ammo !== ammo, result.s.Ammo);
    assert.equal(s.Ammo, result.s.Ammo - 1);
    assert.equal(s.Score, result.s.Score + points, `aimed at ${JSON.stringify(result.choice)}`);
    assert.equal(s.Targets[index].Falling, true);
  });

  test('a right drag scrolls the view 10 px a frame and puts the aim back', kStep, async () => {
    const s0 = await state(page);
    const from = await surfacePoint(page, 400, 300);
    const to = await surfacePoint(page, 600, 300);
    await page.mouse.move(from.x, from.y);
    await page.mouse.down({ button: 'right' });
    const dragging = await waitForState(page, (x) => x.Dragging);
    assert.equal(dragging.Ammo, 6, 'the right press reloads');
    await page.mouse.move(to.x, to.y, { steps: 5 });
    const scrolled = await waitForState(page, (x) => x.ScrollX <= -100);
    assert.ok(scrolled.ScrollX % 10 === 0,
              `the drag scrolls in steps of 10 px: ${scrolled.ScrollX}`);
    assert.ok(scrolled.MouseX > 400, `the aim follows the pointer: ${scrolled.MouseX}`);
    await page.mouse.up({ button: 'right' });
    const released = await waitForState(page, (x) => !x.Dragging);
    assert.equal(released.MouseX, 400);
    assert.equal(released.MouseY, 300);
    assert.ok(released.ScrollX < s0.ScrollX);
    // The context menu never opened: the page still takes keys and clicks (checked below).
  });

  test('at the left edge the view scrolls 4 px a frame, a frame a display refresh', kStep,
       async () => {
    const start = await state(page);
    assert.ok(start.ScrollX <= -100, `the view is at ${start.ScrollX}`);
    const edge = await surfacePoint(page, 0, 300);
    await page.mouse.move(edge.x, edge.y);
    await waitForState(page, (x) => x.MouseX === 0);
    // Long enough for the view to reach its end (25 frames or more) on a slow machine too.
    const samples = await sampleFrames(page, 1500);
    await page.mouse.move((await surfacePoint(page, 400, 300)).x, edge.y);
    // Frames drawn between two animation frames of the page, and the view's steps meanwhile,
    // until it reached its end.
    let frames = 0;
    let scrolled = 0;
    for (let i = 1; i < samples.length && samples[i].s.ScrollX < 0; ++i) {
      frames += samples[i].s.framesDrawn - samples[i - 1].s.framesDrawn;
      scrolled += samples[i].s.ScrollX - samples[i - 1].s.ScrollX;
    }
    assert.ok(frames >= 5, `${frames} frames drawn while scrolling`);
    assert.equal(scrolled, 4 * frames, 'a 4 px step with every frame drawn');
    // One frame drawn a display refresh: the count may shift by one where the page's reading
    // and the game's pass change places within a refresh.
    const drawn = samples[samples.length - 1].s.framesDrawn - samples[0].s.framesDrawn;
    assert.ok(Math.abs(drawn - (samples.length - 1)) <= 1,
              `${drawn} frames drawn in ${samples.length - 1} refreshes`);
  });

  test('F2 switches the sky and back', kStep, async () => {
    const s0 = await state(page);
    await page.keyboard.press('F2');
    await waitForState(page, (x) => x.AltSky === true);
    await page.keyboard.press('F2');
    const s = await waitForState(page, (x) => x.AltSky === false);
    assert.equal(s.Intro, s0.Intro);
  });

  test('Pause stops the clock and the motion; Pause again starts them', kStep, async () => {
    await page.keyboard.press('Pause');
    const paused = await waitForState(page, (x) => x.Paused);
    // The pictures the game hands the canvas, counted from here.
    await page.evaluate(() => {
      const page_ = window.cirroluxPage;
      const present = page_.present;
      window.picturesHanded = 0;
      page_.present = function (rgba) {
        window.picturesHanded += 1;
        return present.call(this, rgba);
      };
    });
    // With the timers stopped nothing may move, however long the frames take. (A target that
    // fell far enough is still put back by a frame, so only the flying ones are compared.)
    const samples = await sampleFrames(page, 1500);
    const flying = (s) => s.Targets.filter((t, i) => !paused.Targets[i].Falling);
    for (const { s } of samples) {
      assert.equal(s.TimeLeft, paused.TimeLeft);
      assert.deepEqual(flying(s), flying(paused));
      assert.equal(s.Paused, true);
    }
    const frames = samples[samples.length - 1].s.framesDrawn - paused.framesDrawn;
    assert.ok(frames > 0, 'frames go on under the pause panel');
    // A frame like the one shown is not handed over again: only a frame in which something moved
    // is (the panel's own first frame, a scroll at the edge, a fallen target put back or still
    // falling), each seen by at most one sample.
    let moved = 2;
    for (let i = 1; i < samples.length; ++i) {
      const [a, b] = [samples[i - 1].s, samples[i].s];
      if (a.ScrollX !== b.ScrollX || JSON.stringify(a.Targets) !== JSON.stringify(b.Targets)) {
        moved += Math.max(1, b.framesDrawn - a.framesDrawn);
      }
    }
    const handed = await page.evaluate(() => window.picturesHanded);
    assert.ok(handed <= moved, `${handed} pictures handed over in ${frames} frames`);
    await page.keyboard.press('Pause');
    await waitForState(page, (x) => !x.Paused);
  });

  test('F1 shows the help and a click closes it', kStep, async () => {
    const shots = (await state(page)).Ammo;
    await page.keyboard.press('F1');
    await waitForState(page, (x) => x.HelpShown);
    await clickAt(page, 400, 300);
    const s = await waitForState(page, (x) => !x.HelpShown);
    assert.equal(s.Ammo, shots, 'the click that closes the help is no shot');
    assert.equal(s.Paused, false);
  });

  test('the clock counts one second a second in play', kStep, async () => {
    const samples = await sampleFrames(page, 3200);
    const counted = samples[0].s.TimeLeft - samples[samples.length - 1].s.TimeLeft;
    const bounds = tickBounds(samples, 1000);
    assert.ok(counted >= Math.max(0, bounds.low) && counted <= bounds.high,
              `${counted} clock ticks in ${bounds.elapsed.toFixed(0)} ms ` +
                `(expected ${bounds.low}..${bounds.high})`);
  });

  test('a hidden tab draws nothing and comes back without a burst of ticks', kStep, async () => {
    const other = await chromium.browser.newPage();
    try {
      await other.bringToFront();
      await page.waitForFunction(() => document.visibilityState === 'hidden', { timeout: 30000 });
      const hidden = await state(page);
      await new Promise((done) => setTimeout(done, 3000));
      const stillHidden = await state(page);
      const leftAt = Date.now();
      assert.equal(await page.evaluate(() => document.visibilityState), 'hidden');
      assert.equal(stillHidden.framesDrawn, hidden.framesDrawn, 'frames drawn while hidden');
      await page.bringToFront();
      const back = await waitForState(page, (x, frames) => x.framesDrawn > frames,
                                      stillHidden.framesDrawn);
      // Three seconds hidden: ticks missed then are not made up at once. From the last reading
      // while hidden to the first frame back, the clock ticks at most once a second of that span.
      const span = (Date.now() - leftAt) / 1000;
      const counted = stillHidden.TimeLeft - back.TimeLeft;
      assert.ok(counted <= Math.ceil(span) + 1,
                `${counted} clock ticks in the ${span.toFixed(1)} s of the return`);
      // Nor in the frames after: the clock steps by one at most from frame to frame.
      const samples = await sampleFrames(page, 1500);
      for (let i = 1; i < samples.length; ++i) {
        assert.ok(samples[i - 1].s.TimeLeft - samples[i].s.TimeLeft <= 1, 'a burst of clock ticks');
      }
    } finally {
      await other.close();
    }
  });

  test('F11 offers the screen as Screen0.bmp, a 24-bit 800x600 bitmap', kStep, async () => {
    const before_ = await audio(page);
    await page.keyboard.press('F11');
    const path = join(chromium.downloads, 'Screen0.bmp');
    const size = await waitForFile(path, 1440054);
    assert.equal(size, 1440054);
    const bmp = await readFile(path);
    assert.equal(bmp.toString('latin1', 0, 2), 'BM');
    assert.equal(bmp.readUInt32LE(2), 1440054);
    assert.equal(bmp.readUInt32LE(10), 54);
    assert.equal(bmp.readInt32LE(18), 800);
    assert.equal(bmp.readInt32LE(22), 600);
    assert.equal(bmp.readUInt16LE(28), 24);
    // A picture of the play field, not an empty surface.
    const colours = new Set();
    for (let i = 54; i < bmp.length; i += 3 * 997) colours.add(bmp.readUIntLE(i, 3));
    assert.ok(colours.size > 20, `only ${colours.size} colours in the screenshot`);
    await waitForGrowth(async () => (await audio(page)).wavesStarted, before_.wavesStarted,
                        'the screenshot sound');
    await page.keyboard.press('F11');
    assert.equal(await waitForFile(join(chromium.downloads, 'Screen1.bmp'), 1440054), 1440054);
  });

  test('Esc ends the game and the page offers another', kStep, async () => {
    await page.keyboard.press('Escape');
    await page.waitForFunction(
      () => {
        const ended = document.getElementById('ended');
        return ended && ended.checkVisibility();
      },
      { timeout: 30000 },
    );
    assert.deepEqual(errors, []);
    // Everything the page loaded came from its own folder (or from memory: the screenshots).
    const elsewhere = requests.filter((url) => !url.startsWith(server.url) &&
                                               !url.startsWith('blob:') && !url.startsWith('data:'));
    assert.deepEqual(elsewhere, []);
    // Play again: the page starts over, with the splash and the title.
    await page.click('#ended #again');
    await page.waitForFunction(() => window.cirroluxTest !== undefined, { timeout: 60000 });
    await page.evaluate(() => window.cirroluxTest.ready);
    const s = await waitForState(page, (x) => x.framesDrawn > 0);
    assert.equal(s.Intro, true);
    assert.equal(await page.$eval('#ended', (e) => e.checkVisibility()), false);
  });
});
