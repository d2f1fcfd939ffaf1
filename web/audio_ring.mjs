// The frames the sound effects are heard from: a ring of stereo frames addressed by the frame of
// the output's clock. The game's mixer adds blocks into it a little ahead of what is heard, and
// amends frames already there when a sound starts; the output reads each frame once and clears
// it, so a ring that is not fed plays silence, never old sound again.
export const RING_FRAMES = 1 << 16;

export class MixRing {
  constructor() {
    this.samples = new Float32Array(2 * RING_FRAMES);
    this.playhead = 0; // the next frame to be played
    this.fedTo = 0; // the mixer has mixed every frame before this one (0: not fed yet)
    this.lateFrames = 0; // frames that came after they were played: the start of a sound was lost
    this.starvedFrames = 0; // frames played before the mixer got to them: a stalled or frozen page
  }

  // A message of the game's mixer: samples to add from a frame on, how far it has mixed, or that
  // the sound device closed and what is queued goes.
  receive(message) {
    if (message.clear) {
      this.samples.fill(0);
      this.fedTo = 0;
    }
    if (message.samples) this.add(message.start, message.samples);
    if (message.fedTo) this.fedTo = Math.max(this.fedTo, message.fedTo);
  }

  add(start, samples) {
    const frames = samples.length >> 1;
    const from = Math.min(frames, Math.max(0, this.playhead - start));
    this.lateFrames += from;
    // Frames a whole ring ahead would land on frames not played yet: the mixer never sends any.
    const to = Math.min(frames, this.playhead + RING_FRAMES - start);
    for (let i = from; i < to; i++) {
      const j = 2 * ((start + i) % RING_FRAMES);
      this.samples[j] += samples[2 * i];
      this.samples[j + 1] += samples[2 * i + 1];
    }
  }

  // Plays the frames from `frame` on into the two channels, clipped as a mixer of 16-bit sound
  // clips, and clears them.
  play(frame, left, right) {
    // Frames the output passed over (it never should) hold nothing to be heard a ring later.
    for (let f = this.playhead; f < frame && f < this.playhead + RING_FRAMES; f++) {
      const j = 2 * (f % RING_FRAMES);
      this.samples[j] = 0;
      this.samples[j + 1] = 0;
    }
    const n = left.length;
    if (this.fedTo > 0 && frame + n > this.fedTo) {
      this.starvedFrames += Math.min(n, frame + n - this.fedTo);
    }
    for (let i = 0; i < n; i++) {
      const j = 2 * ((frame + i) % RING_FRAMES);
      left[i] = Math.max(-1, Math.min(1, this.samples[j]));
      right[i] = Math.max(-1, Math.min(1, this.samples[j + 1]));
      this.samples[j] = 0;
      this.samples[j + 1] = 0;
    }
    this.playhead = frame + n;
  }
}
