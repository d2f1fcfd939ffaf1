#!/usr/bin/env node
// The sound of the browser build, measured in headless Chromium on the built page (scripts/web.sh
// makes build/web): the click-to-sound latency (the context's base and output latency plus the
// lead the mixer starts a sound at), how many sound frames of a quick run of shots came too late
// to be heard, and how many frames the output played unfed while the page's main thread stalled.
// Prints figures; checks nothing. Ends every process it starts.
//   node bench/web_audio.mjs
import {
  audio,
  openGame,
  pageFolder,
  serveFolder,
  startBrowser,
  waitForState,
} from '../tests/web/harness.mjs';

const kRounds = 6; // six shots and a reload each
const kStallsMs = [100, 250];

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// A click at a point of the 800 x 600 surface, wherever the page has put the canvas.
async function clickAt(page, x, y, button = 'left') {
  const p = await page.evaluate(
    (sx, sy) => {
      const r = document.getElementById('screen').getBoundingClientRect();
      return { x: r.left + (sx * r.width) / 800, y: r.top + (sy * r.height) / 600 };
    },
    x,
    y,
  );
  await page.mouse.click(p.x, p.y, { button });
}

function stall(page, ms) {
  return page.evaluate((length) => {
    const end = performance.now() + length;
    while (performance.now() < end);
  }, ms);
}

async function main() {
  const server = await serveFolder(pageFolder);
  const chromium = await startBrowser();
  try {
    const { page } = await openGame(chromium.browser, server.url, { seed: '1' });
    await waitForState(page, (s) => s.Intro && !s.splashShown);
    await clickAt(page, 400, 300); // leaves the title and starts the sound
    await page.waitForFunction(
      () => {
        const a = window.cirroluxTest.audio();
        return a.contextState === 'running' && a.musicPlaying;
      },
      { timeout: 30000 },
    );
    await sleep(1000); // the music player's start has settled
    const a = await audio(page);
    const base = a.baseLatency * 1000;
    const output = a.outputLatency * 1000;
    console.log(`effects node: ${a.effectsNode}, ${a.sampleRate} Hz, music playing: ${a.musicPlaying}`);
    console.log(
      `click to sound: ${(base + output + a.leadMs).toFixed(1)} ms = base ${base.toFixed(1)} + ` +
        `output ${output.toFixed(1)} + the mixer's lead ${a.leadMs.toFixed(1)} ms ` +
        `(frames fed ${a.aheadMs} ms ahead, amended when a sound starts)`,
    );

    const before = await audio(page);
    for (let round = 0; round < kRounds; round++) {
      for (let shot = 0; shot < 6; shot++) {
        await clickAt(page, 100 + 100 * shot, 450);
        await sleep(30 + ((round * 6 + shot) * 17) % 60);
      }
      await clickAt(page, 400, 450, 'right');
      await sleep(80);
    }
    await sleep(500);
    const shots = await audio(page);
    console.log(
      `${shots.wavesStarted - before.wavesStarted} sounds in a quick run of shots: ` +
        `${shots.lateFrames - before.lateFrames} frames came after their time ` +
        `(of ${shots.samplesFed - before.samplesFed} fed)`,
    );

    for (const ms of kStallsMs) {
      await clickAt(page, 400, 450);
      const s0 = await audio(page);
      await stall(page, ms);
      await sleep(500);
      const s1 = await audio(page);
      const starved = s1.starvedFrames - s0.starvedFrames;
      console.log(
        `main thread stalled ${ms} ms: ${starved} frames played unfed ` +
          `(${((1000 * starved) / s1.sampleRate).toFixed(1)} ms)`,
      );
    }
    await page.close();
  } finally {
    await chromium.close();
    await server.close();
  }
}

await main();
