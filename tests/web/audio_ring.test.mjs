// The ring the sound effects are played from in the page (web/audio_ring.mjs), run under node: the
// frames the output plays are what the game's mixer added for them, once, and a ring the mixer
// stopped feeding plays silence and says so.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { MixRing, RING_FRAMES } from '../../web/audio_ring.mjs';

const kQuantum = 128; // the frames an AudioWorklet plays at a time

// Plays `quanta` render quanta from the ring's playhead on; the left and right channels, joined.
function playQuanta(ring, quanta) {
  const left = [];
  const right = [];
  for (let q = 0; q < quanta; q++) {
    const l = new Float32Array(kQuantum);
    const r = new Float32Array(kQuantum);
    ring.play(ring.playhead, l, r);
    left.push(...l);
    right.push(...r);
  }
  return { left, right };
}

// Interleaved stereo frames: frame i is `value(i)` on the left and its negative on the right.
function block(frames, value) {
  const samples = new Float32Array(2 * frames);
  for (let i = 0; i < frames; i++) {
    samples[2 * i] = value(i);
    samples[2 * i + 1] = -value(i);
  }
  return samples;
}

test('frames play what every block added for them, and only once', () => {
  const ring = new MixRing();
  ring.receive({ start: 100, samples: block(200, () => 0.25), fedTo: 300 });
  // A sound started later amends frames already fed.
  ring.receive({ start: 200, samples: block(50, () => 0.5), fedTo: 300 });
  const { left, right } = playQuanta(ring, 3);
  assert.equal(left[99], 0);
  assert.equal(left[100], 0.25);
  assert.equal(left[199], 0.25);
  assert.equal(left[200], 0.75);
  assert.equal(right[249], -0.75);
  assert.equal(left[250], 0.25);
  assert.equal(left[300], 0);
  // A whole ring later the same places hold nothing.
  for (let q = 0; q < RING_FRAMES / kQuantum; q++) playQuanta(ring, 1);
  const again = playQuanta(ring, 3).left;
  assert.ok(again.every((v) => v === 0), 'old sound heard again');
});

test('sound is clipped to full scale, as the desktop mixer clips', () => {
  const ring = new MixRing();
  ring.receive({ start: 0, samples: block(10, () => 0.75), fedTo: kQuantum });
  ring.receive({ start: 0, samples: block(10, () => 0.75), fedTo: kQuantum });
  const { left, right } = playQuanta(ring, 1);
  assert.equal(left[0], 1);
  assert.equal(right[0], -1);
});

test('frames that come after they were played are counted, not heard late', () => {
  const ring = new MixRing();
  playQuanta(ring, 2);
  ring.receive({ start: 200, samples: block(100, () => 0.5), fedTo: 400 });
  assert.equal(ring.lateFrames, 56, 'frames 200..255 had been played');
  const { left } = playQuanta(ring, 1);
  assert.equal(left[0], 0.5, 'frame 256 is heard');
  assert.equal(left[44], 0, 'frame 300 holds nothing');
});

test('frames played before the mixer got to them are counted as starved', () => {
  const cases = [
    { fedTo: 0, quanta: 4, starved: 0 }, // never fed: the device is not sounding yet
    { fedTo: 4 * kQuantum, quanta: 4, starved: 0 },
    { fedTo: 2 * kQuantum + 28, quanta: 4, starved: 100 + kQuantum },
  ];
  for (const c of cases) {
    const ring = new MixRing();
    ring.receive({ fedTo: c.fedTo });
    playQuanta(ring, c.quanta);
    assert.equal(ring.starvedFrames, c.starved, JSON.stringify(c));
  }
});

test('a closed device drops what was queued', () => {
  const ring = new MixRing();
  ring.receive({ start: 0, samples: block(500, () => 0.5), fedTo: 500 });
  playQuanta(ring, 1);
  ring.receive({ clear: true });
  assert.ok(playQuanta(ring, 3).left.every((v) => v === 0));
  assert.equal(ring.starvedFrames, 0, 'a closed device is not starved');
});

test('frames the output passed over are not heard a ring later', () => {
  const ring = new MixRing();
  ring.receive({ start: 0, samples: block(1000, () => 0.5), fedTo: 1000 });
  ring.play(512, new Float32Array(kQuantum), new Float32Array(kQuantum));
  ring.play(RING_FRAMES - kQuantum, new Float32Array(kQuantum), new Float32Array(kQuantum));
  const l = new Float32Array(kQuantum);
  ring.play(RING_FRAMES, l, new Float32Array(kQuantum));
  assert.ok(l.every((v) => v === 0));
});
