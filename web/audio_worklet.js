// The sound effects' node on the audio thread: it plays the ring the game's mixer feeds through
// the node's port, and tells the page every few milliseconds how far it has played, which is when
// the page mixes the next frames.
import { MixRing } from './audio_ring.mjs';

// About 21 ms at 48000 Hz: the mixer keeps several of these ahead.
const REPORT_FRAMES = 1024;

class CirroluxEffects extends AudioWorkletProcessor {
  constructor() {
    super();
    this.ring = new MixRing();
    this.reportedAt = -REPORT_FRAMES;
    this.port.onmessage = (event) => this.ring.receive(event.data);
  }

  process(inputs, outputs) {
    const channels = outputs[0];
    this.ring.play(currentFrame, channels[0], channels[1]);
    if (currentFrame - this.reportedAt >= REPORT_FRAMES) {
      this.reportedAt = currentFrame;
      this.port.postMessage({
        played: this.ring.playhead,
        lateFrames: this.ring.lateFrames,
        starvedFrames: this.ring.starvedFrames,
      });
    }
    return true;
  }
}

registerProcessor('cirrolux-effects', CirroluxEffects);
