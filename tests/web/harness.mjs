// What the browser tests share: the built page served from 127.0.0.1 by the test itself, a
// browser (headless, or with a window on an Xvfb screen of its own) driven by puppeteer-core, and
// the page's test hooks (`?test=1`). The browser is Chromium, through its DevTools protocol, or
// Firefox ESR with CIRROLUX_BROWSER=firefox, through WebDriver BiDi. Everything started here is
// ended by `close()`, whatever the test did.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { createServer } from 'node:http';
import { cp, mkdtemp, readFile, rm, stat } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before } from 'node:test';
import puppeteer from 'puppeteer-core';

export const repoRoot = resolve(fileURLToPath(new URL('../..', import.meta.url)));
export const pageFolder = process.env.CIRROLUX_WEB_DIR ?? join(repoRoot, 'build', 'web');
export const chromiumPath = process.env.CIRROLUX_CHROMIUM ?? '/usr/bin/chromium';
export const firefoxPath = process.env.CIRROLUX_FIREFOX ?? '/usr/bin/firefox-esr';
// The engine these tests drive: 'chromium' or 'firefox'.
export const engine = process.env.CIRROLUX_BROWSER === 'firefox' ? 'firefox' : 'chromium';

// A test's options, skipped outside Chromium with `reason` (what it needs that only Chromium's
// DevTools protocol gives), so that the skip and its reason show in every run's output.
export function chromiumOnly(options, reason) {
  return engine === 'chromium' ? options : { ...options, skip: `Chromium only: ${reason}` };
}

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.mjs': 'text/javascript',
  '.css': 'text/css',
  '.wasm': 'application/wasm',
  '.json': 'application/json',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// A static server of `folder` on 127.0.0.1, on a port the system picks. Only files inside the
// folder are served. `log` collects the paths asked for, in order. While `online` is set false,
// every request's connection is dropped, as a lost network drops it.
export async function serveFolder(folder) {
  const root = resolve(folder);
  const log = [];
  const server = createServer(async (request, response) => {
    if (!served.online) {
      request.socket.destroy();
      return;
    }
    const path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    log.push(path);
    const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, {
        'Content-Type': kTypes[extname(file)] ?? 'application/octet-stream',
        'Cache-Control': 'no-store',
      });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  const served = {
    url: `http://127.0.0.1:${server.address().port}/`,
    log,
    online: true,
    close: () =>
      new Promise((done) => {
        server.closeAllConnections();
        server.close(() => done());
      }),
  };
  return served;
}

// A copy of the built page in a temporary folder, for tests that damage a file of it.
export async function copyOfPage() {
  const folder = await mkdtemp(join(tmpdir(), 'cirrolux-web-'));
  await cp(pageFolder, folder, { recursive: true });
  return { folder, remove: () => rm(folder, { recursive: true, force: true }) };
}

// The flags Chromium needs as root, headless, on a machine with no outside network.
export function chromiumArgs(extra = []) {
  return [
    '--headless',
    '--no-sandbox',
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--mute-audio',
    ...extra,
  ];
}

// Firefox's settings for the tests: downloads land in `downloads` without a question, and
// nothing is fetched from Mozilla's servers (there is no outside network here).
function firefoxPrefs(downloads) {
  return {
    'browser.download.dir': downloads,
    'browser.download.folderList': 2,
    'browser.download.useDownloadDir': true,
    'browser.download.always_ask_before_handling_new_types': false,
    'browser.helperApps.neverAsk.saveToDisk': 'image/bmp,application/octet-stream',
    'app.update.enabled': false,
    'browser.safebrowsing.malware.enabled': false,
    'browser.safebrowsing.phishing.enabled': false,
    'extensions.update.enabled': false,
    'network.captive-portal-service.enabled': false,
    // No sound card here: Firefox's stand-in output, as Chromium's headless one. Audible sound
    // waits for the player's gesture, as a new profile of a player's Firefox has it.
    'media.cubeb.force_mock_context': true,
    'media.autoplay.default': 1,
  };
}

// A virtual X screen of its own (Xvfb, the number it picks) for a browser with a window.
export async function startXvfb() {
  const server = spawn('/usr/bin/Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24',
                                         '-nolisten', 'tcp'],
                       { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
  let errors = '';
  server.stderr.on('data', (chunk) => {
    errors += chunk;
  });
  const display = await new Promise((done, fail) => {
    let text = '';
    server.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) done(`:${text.trim()}`);
    });
    server.on('exit', () => fail(new Error(`Xvfb did not start: ${errors}`)));
  });
  return {
    display,
    close: () =>
      new Promise((done) => {
        if (server.exitCode !== null || server.signalCode !== null) {
          done();
          return;
        }
        server.once('exit', () => done());
        server.kill('SIGTERM');
      }),
  };
}

// The browser with a fresh profile, and a folder where its downloads land: headless, or with a
// window on the X screen `display` (where the pointer lock gives real movements).
export async function startBrowser({ extraArgs = [], display = null } = {}) {
  const profile = await mkdtemp(join(tmpdir(), `cirrolux-${engine}-`));
  const downloads = await mkdtemp(join(tmpdir(), 'cirrolux-downloads-'));
  const common = {
    headless: display === null,
    userDataDir: profile,
    env: display === null ? process.env : { ...process.env, DISPLAY: display },
    defaultViewport: { width: 1000, height: 760 },
    protocolTimeout: 120000,
  };
  let browser;
  try {
    if (engine === 'firefox') {
      browser = await puppeteer.launch({
        ...common,
        browser: 'firefox',
        executablePath: firefoxPath,
        extraPrefsFirefox: firefoxPrefs(downloads),
      });
    } else {
      const args = chromiumArgs(extraArgs);
      browser = await puppeteer.launch({
        ...common,
        executablePath: chromiumPath,
        args: display === null ? args : args.filter((arg) => arg !== '--headless'),
      });
    }
  } catch (error) {
    await rm(profile, { recursive: true, force: true });
    await rm(downloads, { recursive: true, force: true });
    throw error;
  }
  return {
    browser,
    downloads,
    async close() {
      try {
        await browser.close();
      } finally {
        // close() ends the process; kill it anyway if it did not go.
        const process_ = browser.process();
        if (process_ && process_.exitCode === null && process_.signalCode === null) {
          process_.kill('SIGKILL');
        }
        await rm(profile, { recursive: true, force: true });
        await rm(downloads, { recursive: true, force: true });
      }
    },
  };
}

// The hooks of a suite whose tests share one server of the built page and one Chromium (with a
// window, on an Xvfb screen of its own, when `withWindow`); the object returned holds `server`,
// `chromium` and `xvfb` once the suite has started, and opens the game there as openGame does.
export function sharedBrowser({ withWindow = false } = {}) {
  const shared = {
    open: (params, beforeLoad) =>
      openGame(shared.chromium.browser, shared.server.url, params, beforeLoad),
  };
  before(async () => {
    if (withWindow) shared.xvfb = await startXvfb();
    shared.server = await serveFolder(pageFolder);
    shared.chromium = await startBrowser({ display: shared.xvfb ? shared.xvfb.display : null });
  });
  after(async () => {
    await shared.chromium?.close();
    await shared.server?.close();
    await shared.xvfb?.close();
  });
  return shared;
}

// Opens the game with the test hooks on and waits until its module has started. `params` are
// the page's URL parameters (one given as null is left out: `window: null` starts full screen,
// `worker: null` lets the page keep its files with its service worker);
// `seed` fixes the scenes. `errors` collects the page's uncaught errors, `requests` the address of
// every request it makes. `browser` may be a browser context, `beforeLoad(page)` runs before the
// navigation.
export async function openGame(browser, baseUrl, params = {}, beforeLoad = null) {
  const page = await browser.newPage();
  const errors = [];
  const requests = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('request', (request) => requests.push(request.url()));
  if (beforeLoad) await beforeLoad(page);
  const given = Object.entries({ test: '1', window: '1', worker: '0', ...params });
  const query = new URLSearchParams(given.filter(([, value]) => value !== null));
  await page.goto(`${baseUrl}index.html?${query}`, { waitUntil: 'load', timeout: 60000 });
  await page.waitForFunction(() => window.cirroluxTest !== undefined, { timeout: 60000 });
  await page.evaluate(() => window.cirroluxTest.ready);
  return { page, errors, requests };
}

// Where a pointer action lands for the span [start, start + size) of CSS pixels: its middle in
// Chromium; in Firefox, whose pointer actions take whole CSS pixels (the middle of a surface pixel
// shown 1:1, a half, would land on the next), the whole pixel nearest the middle inside the span.
export function pointerCoordinate(start, size) {
  const middle = start + size / 2;
  if (engine !== 'firefox') return middle;
  return Math.floor(middle) >= start ? Math.floor(middle) : Math.ceil(middle);
}

// Where the page's canvas shows surface point (x, y), in the page's CSS pixels.
export async function surfacePoint(page, x, y) {
  const r = await page.evaluate(() => {
    const { left, top, width, height } = document.getElementById('screen').getBoundingClientRect();
    return { left, top, width, height };
  });
  return {
    x: pointerCoordinate(r.left + (x * r.width) / 800, r.width / 800),
    y: pointerCoordinate(r.top + (y * r.height) / 600, r.height / 600),
  };
}

// A click of `button` on surface point (x, y).
export async function clickAt(page, x, y, button = 'left') {
  const p = await surfacePoint(page, x, y);
  await page.mouse.click(p.x, p.y, { button });
}

// A left click at the surface point that `choose(state)` picks, fired within one task of the page
// (a synthetic move, press and release on the canvas), so that nothing moves between reading the
// state and the shot. `choose` is a function's source, run in the page; it returns { x, y, ... }
// or null for no shot. Returns the state read, the choice and the page's time of the shot.
export function shootInPage(page, choose) {
  return page.evaluate((source) => {
    const s = window.cirroluxTest.state();
    const choice = new Function('s', `return (${source})(s)`)(s);
    if (!choice) return { s, choice };
    const canvas = document.getElementById('screen');
    const r = canvas.getBoundingClientRect();
    const at = {
      clientX: r.left + ((choice.x + 0.5) * r.width) / 800,
      clientY: r.top + ((choice.y + 0.5) * r.height) / 600,
      bubbles: true,
    };
    canvas.dispatchEvent(new MouseEvent('mousemove', at));
    canvas.dispatchEvent(new MouseEvent('mousedown', { ...at, button: 0, buttons: 1 }));
    canvas.dispatchEvent(new MouseEvent('mouseup', { ...at, button: 0, buttons: 0 }));
    return { s, choice, at: performance.now() };
  }, choose.toString());
}

export const state = (page) => page.evaluate(() => window.cirroluxTest.state());
export const audio = (page) => page.evaluate(() => window.cirroluxTest.audio());

// Waits, frame by frame in the page, until `predicate(state, arg)` holds; returns that state with
// the audio counters of the same moment as `audio`. The predicate is a function's source, run in
// the page; `arg` is passed to it as JSON.
export async function waitForState(page, predicate, arg = null, timeout = 60000) {
  const handle = await page.waitForFunction(
    (source, value) => {
      const s = window.cirroluxTest.state();
      if (!new Function('s', 'arg', `return (${source})(s, arg)`)(s, value)) return null;
      return { ...s, audio: window.cirroluxTest.audio() };
    },
    { polling: 'raf', timeout },
    predicate.toString(),
    arg,
  );
  return handle.jsonValue();
}

// Waits until the title is on screen: the splash gone and a frame of the game drawn. Before the
// game's first pass the state already reads Intro with no splash, and a key pressed then is lost
// in the start-up (a page served by its worker starts fast enough to be read in that moment).
export const waitForTitle = (page) =>
  waitForState(page, (s) => s.Intro && !s.splashShown && s.framesDrawn > 0);

// The page's state read at every display frame for `ms` milliseconds, each with the frame's time
// (performance.now(), in the page) and the gap since the frame before.
export function sampleFrames(page, ms) {
  return page.evaluate(
    (duration) =>
      new Promise((done) => {
        const samples = [];
        let start = null;
        let last = null;
        const frame = () => {
          const now = performance.now();
          if (start === null) start = now;
          const s = window.cirroluxTest.state();
          samples.push({ t: now, gap: last === null ? 0 : now - last, s });
          last = now;
          if (now - start < duration) requestAnimationFrame(frame);
          else done(samples);
        };
        requestAnimationFrame(frame);
      }),
    ms,
  );
}

// How many ticks of a timer of `periodMs` can fall between the first and the last of `samples`,
// as the page's loop runs it once a display frame. A reading may lag its frame's time by the gap
// before it (the loop may run after the reading in that frame), so the span the loop covered lies
// within the elapsed time less the last gap and plus the first, and the grid adds a tick at either
// end. A late timer ticks once and keeps its grid, so a gap between frames longer than a period
// loses the ticks beyond the first: the lower bound leaves them out.
export function tickBounds(samples, periodMs) {
  const first = samples[0];
  const last = samples[samples.length - 1];
  const elapsed = last.t - first.t;
  let lost = 0;
  for (const { gap } of samples.slice(1)) lost += Math.max(0, Math.ceil(gap / periodMs) - 1);
  return {
    elapsed,
    low: Math.floor((elapsed - last.gap) / periodMs) - 1 - lost,
    high: Math.ceil((elapsed + first.gap) / periodMs) + 1,
  };
}

// Where the title scroller stands in its bounce, in motion ticks from its low turn: it climbs 2 px
// a tick from 2 to 466, rests a tick, falls back to 2 and rests again, 466 ticks a round.
const kScrollerRound = 466;
function scrollerTick(offset, rising) {
  return rising ? (offset - 2) / 2 : 233 + (466 - offset) / 2;
}

// The scroller's direction at sample i: the sign of its next change.
function risingAt(samples, i) {
  for (let j = i + 1; j < samples.length; ++j) {
    const change = samples[j].s.TitleOffset - samples[i].s.TitleOffset;
    if (change !== 0) return change > 0;
  }
  return null;
}

// Fails unless the title scroller moved, over `samples` (from sampleFrames), by as many motion
// ticks as a timer of `periodMs` can give in their span.
export function assertScrollerPace(samples, periodMs) {
  // The scroller's place at both ends, unfolded over its bounce.
  const firstRising = risingAt(samples, 0);
  const lastIndex = samples.findLastIndex((x, i) => risingAt(samples, i) !== null);
  assert.notEqual(firstRising, null, 'the title scroller did not move');
  const ticks =
    (scrollerTick(samples[lastIndex].s.TitleOffset, risingAt(samples, lastIndex)) -
      scrollerTick(samples[0].s.TitleOffset, firstRising) + kScrollerRound) % kScrollerRound;
  const bounds = tickBounds(samples.slice(0, lastIndex + 1), periodMs);
  // A turn read on the wrong side of its rest may count a tick more or less.
  assert.ok(ticks >= bounds.low - 1 && ticks <= bounds.high + 1,
            `${ticks} motion ticks of ${periodMs} ms in ${bounds.elapsed.toFixed(0)} ms ` +
              `(expected ${bounds.low}..${bounds.high})`);
}

// The file at `path` once it has reached `size` bytes, or its last size at the timeout.
export async function waitForFile(path, size, timeout = 30000) {
  const end = Date.now() + timeout;
  let last = -1;
  while (Date.now() < end) {
    try {
      last = (await stat(path)).size;
      if (last === size) return last;
    } catch {
      // not there yet
    }
    await new Promise((done) => setTimeout(done, 100));
  }
  return last;
}
