// The page's sound in headless Chromium: nothing sounds before the player's first click or key,
// which starts the music from its beginning and is heard itself; Alt+Enter starts the music over
// as on the desktop; with the music off the module player is never loaded.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';

import {
  audio,
  openGame,
  pageFolder,
  serveFolder,
  sharedBrowser,
  waitForTitle,
} from './harness.mjs';

const kStep = { timeout: 120000 };

// Waits in the page until `predicate(audio())` holds; returns those counters.
async function waitForAudio(page, predicate, timeout = 30000) {
  const handle = await page.waitForFunction(
    (source) => {
      const a = window.cirroluxTest.audio();
      return new Function('a', `return (${source})(a)`)(a) ? a : null;
    },
    { timeout },
    predicate.toString(),
  );
  return handle.jsonValue();
}

// The song's position read in the page, with the seconds since `since` (performance.now()).
function songAndClock(page, since) {
  return page.evaluate(
    (t) => ({
      song: window.cirroluxTest.audio().musicSeconds,
      elapsed: (performance.now() - t) / 1000,
    }),
    since,
  );
}

describe('the sound of the page', () => {
  const shared = sharedBrowser();

  test('the first key starts the sound: its cue is heard, the music from its start', kStep,
       async () => {
    const { page } = await shared.open({ seed: '1' });
    await waitForTitle(page);
    const quiet = await audio(page);
    assert.notEqual(quiet.contextState, 'running');
    assert.equal(quiet.musicPlaying, false);
    assert.equal(quiet.wavesStarted, 0);
    assert.equal(quiet.samplesFed, 0);

    const pressed = await page.evaluate(() => performance.now());
    await page.keyboard.press('KeyA'); // leaves the title with its cue
    const a = await waitForAudio(page, (x) => x.musicPlaying && x.samplesFed > 0);
    assert.equal(a.contextState, 'running');
    assert.equal(a.wavesStarted, 1, 'the cue of the key that left the title');
    const { song, elapsed } = await songAndClock(page, pressed);
    // Had the song played since the page loaded, it would be past the splash's 2 s by now.
    assert.ok(song <= elapsed + 0.25, `the song is at ${song} s, ${elapsed} s after the key`);
    await page.close();
  });

  test('Alt+Enter starts the music over from its beginning', kStep, async () => {
    const { page } = await shared.open({ seed: '1' });
    await waitForTitle(page);
    await page.keyboard.press('KeyA');
    const playing = await waitForAudio(page, (x) => x.musicPlaying && x.musicSeconds > 2);
    const switched = await page.evaluate(() => performance.now());
    await page.keyboard.down('AltLeft');
    await page.keyboard.press('Enter');
    await page.keyboard.up('AltLeft');
    await waitForAudio(page, (x) => x.musicPlaying && x.musicSeconds < 2);
    const { song, elapsed } = await songAndClock(page, switched);
    assert.ok(song <= elapsed + 0.25, `the song is at ${song} s, ${elapsed} s after the switch`);
    assert.ok(playing.musicSeconds > 2);
    await page.close();
  });

  test('with the music off the module player is never loaded', kStep, async () => {
    const own = await serveFolder(pageFolder); // its log holds this page's requests alone
    try {
      const { page } = await openGame(shared.chromium.browser, own.url, { seed: '1', music: '0' });
      await waitForTitle(page);
      await page.keyboard.press('KeyA');
      const a = await waitForAudio(page, (x) => x.contextState === 'running' && x.samplesFed > 0);
      assert.equal(a.musicPlaying, false);
      assert.ok(!own.log.some((path) => path.includes('chiptune3')), own.log.join(' '));
      await page.close();
    } finally {
      await own.close();
    }
  });
});
