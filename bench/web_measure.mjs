#!/usr/bin/env node
// The browser build's figures, as docs/performance.md lists them: the page served from 127.0.0.1
// and played in headless Chromium, each figure a median over runs.
//   node bench/web_measure.mjs [--runs N] [--play-seconds S] [--no-desktop]
// Prints the download size (gzipped), the times from navigation to the splash and to the first
// frame, the frame times and the tab's CPU while playing, the CPU of the desktop game playing in
// the same run (bench/measure_game.sh, release build in build/game), and the click-to-sound
// latency of WebAudio. Needs the page built (scripts/web.sh); ends every process it starts.
import { spawn } from 'node:child_process';
import { readdir, readFile } from 'node:fs/promises';
import { gzipSync } from 'node:zlib';
import { join, relative } from 'node:path';
import { existsSync, readFileSync, readdirSync } from 'node:fs';
import {
  openGame,
  pageFolder,
  repoRoot,
  sampleFrames,
  serveFolder,
  startBrowser,
} from '../tests/web/harness.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 ? Number(args[i + 1]) : fallback;
};
const runs = option('--runs', 5);
const playSeconds = option('--play-seconds', 20);
const desktop = !args.includes('--no-desktop');

const median = (values) => {
  const v = [...values].sort((a, b) => a - b);
  const n = v.length;
  return n === 0 ? NaN : n % 2 ? v[(n - 1) / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
};
const percentile = (values, p) => {
  const v = [...values].sort((a, b) => a - b);
  return v[Math.min(v.length - 1, Math.floor((p / 100) * v.length))];
};
const rows = [];
const result = (figure, measured, goal = '-', verdict = '') => {
  rows.push([figure, measured, goal, verdict]);
  console.log(`${figure}: ${measured}`);
};
const verdict = (met) => (met ? 'met' : 'missed');

// Every file of the page, raw and gzipped at the best level, as a static host would send it.
async function downloadSize() {
  const files = [];
  const walk = async (folder) => {
    for (const entry of await readdir(folder, { withFileTypes: true })) {
      const path = join(folder, entry.name);
      if (entry.isDirectory()) await walk(path);
      else files.push(path);
    }
  };
  await walk(pageFolder);
  let raw = 0;
  let gzipped = 0;
  const each = [];
  for (const path of files) {
    const bytes = await readFile(path);
    const packed = gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    gzipped += packed;
    each.push(`${relative(pageFolder, path)} ${(packed / 1024).toFixed(0)} KB`);
  }
  const mb = (n) => (n / 1024 / 1024).toFixed(2);
  result('download size', `${mb(gzipped)} MB gzipped (${mb(raw)} MB as files): ${each.join(', ')}`,
         'under 2.5 MB gzipped', verdict(gzipped < 2.5 * 1024 * 1024));
  // What a visit downloads: the files the service worker keeps, and the worker itself. The
  // installed page's larger icons are fetched only when the browser installs the page.
  const worker = await readFile(join(pageFolder, 'service_worker.js'), 'utf8');
  const kept = new Set([...worker.match(/const FILES = \[(.*)\];/)[1].matchAll(/'([^']+)'/g)]
    .map((m) => m[1]).concat('service_worker.js'));
  let visit = 0;
  for (const path of files) {
    if (kept.has(relative(pageFolder, path))) visit += gzipSync(await readFile(path), { level: 9 }).length;
  }
  result('download of a visit', `${mb(visit)} MB gzipped (${(visit / 1024).toFixed(0)} KB): the page's set without the install icons`,
         'under 2.5 MB gzipped', verdict(visit < 2.5 * 1024 * 1024));
}

// Times from the navigation (the page's time origin) to the first frame that shows the splash and
// to the first frame of the game, read once a display frame from the test hooks.
async function startup(browser, url) {
  const splash = [];
  const first = [];
  for (let run = 0; run < runs; ++run) {
    const context = await browser.createBrowserContext();
    try {
      const page = await context.newPage();
      await page.evaluateOnNewDocument(() => {
        window.startupTimes = {};
        const frame = () => {
          const hook = window.cirroluxTest;
          const s = hook && hook.state ? safeState(hook) : null;
          if (s && s.splashShown && window.startupTimes.splash === undefined) {
            window.startupTimes.splash = performance.now();
          }
          if (s && s.framesDrawn > 0) window.startupTimes.first = performance.now();
          else requestAnimationFrame(frame);
        };
        const safeState = (hook) => {
          try {
            return hook.state();
          } catch {
            return null; // the module is not up yet
          }
        };
        requestAnimationFrame(frame);
      });
      await page.goto(`${url}index.html?test=1&window=1`, { waitUntil: 'load', timeout: 60000 });
      const times = await (
        await page.waitForFunction(() => window.startupTimes.first !== undefined && window.startupTimes,
                                   { timeout: 60000, polling: 100 })
      ).jsonValue();
      splash.push(times.splash);
      first.push(times.first);
    } finally {
      await context.close();
    }
  }
  const s = median(splash);
  const f = median(first);
  result('splash', `${s.toFixed(0)} ms from navigation to the splash on the canvas (runs: ${splash.map((x) => x.toFixed(0)).join(', ')})`,
         'under 1 s', verdict(s < 1000));
  result('first frame', `${f.toFixed(0)} ms from navigation to the title, the 2 s splash included (runs: ${first.map((x) => x.toFixed(0)).join(', ')})`,
         'under 2.3 s', verdict(f < 2300));
}

// The CPU time of a process and all its descendants, in seconds, from /proc.
function treeCpuSeconds(rootPid) {
  const hz = 100; // USER_HZ on Linux
  const parents = new Map();
  const times = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(name), Number(fields[1]));
      times.set(Number(name), (Number(fields[11]) + Number(fields[12])) / hz);
    } catch {
      // gone meanwhile
    }
  }
  let total = 0;
  for (const [pid, time] of times) {
    for (let p = pid; p > 1; p = parents.get(p) ?? 0) {
      if (p === rootPid) {
        total += time;
        break;
      }
    }
  }
  return total;
}

// Plays for a while: the tab's CPU (all of Chromium's processes), the frame times, the main
// thread's time a frame, and the click-to-sound latency.
async function play(chromium, url) {
  const { page } = await openGame(chromium.browser, url, { seed: '1' });
  await page.waitForFunction(() => window.cirroluxTest.state().framesDrawn > 0, { timeout: 60000 });
  const box = await page.$eval('#screen', (c) => {
    const r = c.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  });
  await page.mouse.click(box.x, box.y);
  await page.waitForFunction(() => !window.cirroluxTest.state().Intro, { timeout: 30000 });
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  const metric = async (name) =>
    (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === name)?.value ?? 0;
  const pid = chromium.browser.process().pid;
  const cpu0 = treeCpuSeconds(pid);
  const task0 = await metric('TaskDuration');
  const t0 = performance.now();
  const frames0 = (await page.evaluate(() => window.cirroluxTest.state().framesDrawn));
  const samples = await sampleFrames(page, playSeconds * 1000);
  const wall = (performance.now() - t0) / 1000;
  const cpu = ((treeCpuSeconds(pid) - cpu0) / wall) * 100;
  const task = (await metric('TaskDuration')) - task0;
  const frames = samples[samples.length - 1].s.framesDrawn - frames0;
  const gaps = samples.slice(1).map((x) => x.gap);
  result('tab CPU while playing', `${cpu.toFixed(1)}% of one core (every Chromium process, ${playSeconds} s of play)`);
  result('frame time', `display frames every ${median(gaps).toFixed(1)} ms (95th percentile ${percentile(gaps, 95).toFixed(1)} ms), ${(frames / wall).toFixed(1)} game frames a second; the page's main thread busy ${((task * 1000) / Math.max(1, frames)).toFixed(2)} ms a frame`);

  // Click to sound: from the press (its event's time) to the game starting the shot's wave, read
  // by a poll every millisecond, plus what WebAudio adds: the wave begins the mixer's lead after
  // the frame being played, and the context's base and output latency follow.
  const delays = [];
  for (let shot = 0; shot < 12; ++shot) {
    const delay = await page.evaluate(
      (x, y) =>
        new Promise((done) => {
          const canvas = document.getElementById('screen');
          const before = window.cirroluxTest.audio().wavesStarted;
          let pressed = 0;
          canvas.addEventListener('mousedown', (e) => (pressed = e.timeStamp), { once: true });
          const poll = () => {
            if (window.cirroluxTest.audio().wavesStarted > before) done(performance.now() - pressed);
            else setTimeout(poll, 1);
          };
          const at = { clientX: x, clientY: y, bubbles: true };
          canvas.dispatchEvent(new MouseEvent('mousedown', { ...at, button: 0, buttons: 1 }));
          canvas.dispatchEvent(new MouseEvent('mouseup', { ...at, button: 0, buttons: 0 }));
          poll();
        }),
      box.x,
      box.y,
    );
    delays.push(delay);
    // A right press reloads, so that every left press fires.
    await page.mouse.click(box.x, box.y, { button: 'right' });
    await new Promise((done) => setTimeout(done, 150));
  }
  const a = await page.evaluate(() => window.cirroluxTest.audio());
  const base = a.baseLatency * 1000;
  const output = a.outputLatency * 1000;
  const press = median(delays);
  const total = press + a.leadMs + base + output;
  result('click to sound', `${total.toFixed(1)} ms: press to the wave started ${press.toFixed(1)} ms (median of ${delays.length}, 95th percentile ${percentile(delays, 95).toFixed(1)}) + the mixer's lead ${a.leadMs} ms + the context's base ${base.toFixed(1)} ms and output ${output.toFixed(1)} ms latency (${a.sampleRate} Hz, ${a.effectsNode}); frames fed ${a.aheadMs} ms ahead`);
  await page.close();
  return cpu;
}

// The desktop game playing in the same run, through the desktop's own measurement.
function desktopCpu() {
  return new Promise((done) => {
    if (!existsSync(join(repoRoot, 'build', 'game', 'cirrolux'))) {
      done('not measured: build/game/cirrolux is missing (cmake --preset release)');
      return;
    }
    const child = spawn(join(repoRoot, 'bench', 'measure_game.sh'),
                        ['--no-build', '--runs', '1', '--play-seconds', String(playSeconds), 'cpu'],
                        { stdio: ['ignore', 'pipe', 'inherit'] });
    let out = '';
    child.stdout.on('data', (d) => (out += d));
    child.on('close', () => {
      // Its figure line: "  CPU while playing: <figure> (goal ...): <verdict>".
      const line = out.split('\n').find((l) => /^\s+CPU while playing: /.test(l));
      done(line ? line.replace(/^\s+CPU while playing: /, '').replace(/ \(goal .*$/, '')
                : `not measured: ${out.trim()}`);
    });
  });
}

const server = await serveFolder(pageFolder);
const chromium = await startBrowser({ extraArgs: ['--autoplay-policy=no-user-gesture-required'] });
try {
  await downloadSize();
  await startup(chromium.browser, server.url);
  await play(chromium, server.url);
} finally {
  await chromium.close();
  await server.close();
}
if (desktop) result('desktop game CPU while playing, same run', await desktopCpu());

console.log('\n| figure | measured | goal | |\n|---|---|---|---|');
for (const row of rows) console.log(`| ${row.join(' | ')} |`);
