/*
 * Converts PCM sounds into stereo float waves at the output rate and mixes up to kVoices of them
 * into blocks of output frames. MixUntil moves mixedEnd_ forward and returns the newly mixed
 * frames. Start places a voice at or after latestStart_ and returns a correction for frames
 * already handed out: the replaced voice's remaining samples are subtracted and the new voice's
 * samples added. SkipTo only moves mixedEnd_ forward, and SetWaves resets every voice, since
 * voices index into waves_.
 */
#include "platform/wave_mixer.h"

#include <algorithm>
#include <utility>

namespace cirrolux {

namespace {

// Scales a sample so that -32768 gives exactly -1.0.
constexpr float kSampleScale = 1.0f / 32768.0f;

}  // namespace

MixWave ToMixWave(const PcmSound& sound, uint32_t rate) {
  // Any channel count other than 2 is read as mono; for stereo, a trailing odd sample is dropped
  // by the division.
  const uint64_t channels = sound.Channels == 2 ? 2 : 1;
  const uint64_t frames = sound.Samples.size() / channels;
  if (frames == 0 || rate == 0 || sound.SampleRate == 0) return {};
  const uint64_t from = sound.SampleRate;
  // The output length is rounded to the nearest frame and is at least 1: 1000 frames from 22050 to
  // 44100 gives (44100000 + 11025) / 22050 = 2000.
  const uint64_t outFrames = std::max<uint64_t>(1, (frames * rate + from / 2) / from);
  const auto sample = [&](uint64_t frame, uint64_t side) {
    // Indexes past the end repeat the last frame, so interpolating toward frame + 1 at the tail
    // reads the final sample; a mono sound gives the same sample to both sides.
    const uint64_t index = std::min(frame, frames - 1) * channels + (channels == 2 ? side : 0);
    return static_cast<float>(sound.Samples[static_cast<size_t>(index)]) * kSampleScale;
  };
  MixWave out(static_cast<size_t>(2 * outFrames));
  for (uint64_t i = 0; i < outFrames; ++i) {
    // Output frame i lies at i * from / rate input frames, split into whole and fraction exactly.
    const uint64_t position = i * from;
    const uint64_t frame = position / rate;
    // From 22050 to 44100, output frame 3 has position 66150, so frame 1 and fraction 22050 /
    // 44100 = 0.5.
    const float fraction = static_cast<float>(position % rate) / static_cast<float>(rate);
    for (uint64_t side = 0; side < 2; ++side) {
      const float a = sample(frame, side);
      const float b = sample(frame + 1, side);
      out[static_cast<size_t>(2 * i + side)] = a + (b - a) * fraction;
    }
  }
  return out;
}

void WaveMixer::SetWaves(std::vector<MixWave> waves) {
  waves_ = std::move(waves);
  StopAll();
}

// Voice{} has Item -1, which EndOf ends at its own start, so no voice sounds afterwards.
void WaveMixer::StopAll() { voices_.fill(Voice{}); }

int64_t WaveMixer::EndOf(const Voice& voice) const {
  if (voice.Item < 0) return voice.Start;
  // The wave is interleaved stereo, so its frame count is half its float count.
  return voice.Start + static_cast<int64_t>(waves_[static_cast<size_t>(voice.Item)].size() / 2);
}

bool WaveMixer::Sounds(const Voice& voice, int64_t frame) const {
  return frame >= voice.Start && frame < EndOf(voice);
}

// Returns the first voice that is silent at `at`; otherwise the lowest-Order voice playing this
// item, else the lowest-Order voice of all. kVoices marks "none found yet".
size_t WaveMixer::ChooseVoice(size_t item, int64_t at) const {
  size_t oldestOfItem = kVoices;
  size_t oldest = kVoices;
  for (size_t i = 0; i < kVoices; ++i) {
    const Voice& voice = voices_[i];
    if (!Sounds(voice, at)) return i;
    const auto olderThan = [&](size_t other) {
      return other == kVoices || voice.Order < voices_[other].Order;
    };
    if (voice.Item == static_cast<int>(item) && olderThan(oldestOfItem)) oldestOfItem = i;
    if (olderThan(oldest)) oldest = i;
  }
  return oldestOfItem != kVoices ? oldestOfItem : oldest;
}

void WaveMixer::AddVoice(const Voice& voice, float sign, MixBlock& block) const {
  if (voice.Item < 0) return;
  const MixWave& wave = waves_[static_cast<size_t>(voice.Item)];
  // Only the overlap of the block and the voice's sound is added; an empty overlap adds nothing.
  const int64_t from = std::max(block.Start, voice.Start);
  const int64_t to = std::min(block.Start + block.Frames(), EndOf(voice));
  for (int64_t frame = from; frame < to; ++frame) {
    const auto out = static_cast<size_t>(2 * (frame - block.Start));
    const auto in = static_cast<size_t>(2 * (frame - voice.Start));
    block.Samples[out] += sign * wave[in];
    block.Samples[out + 1] += sign * wave[in + 1];
  }
}

MixBlock WaveMixer::Start(size_t item, int64_t at) {
  // A start is never placed before an earlier start.
  at = std::max(at, latestStart_);
  latestStart_ = at;
  const size_t index = ChooseVoice(item, at);
  Voice& voice = voices_[index];
  MixBlock change{at, {}};
  // Only frames before mixedEnd_ have been handed out and need a correction; a start at or after
  // mixedEnd_ returns an empty block and is heard through the next MixUntil.
  if (at < mixedEnd_) {
    change.Samples.assign(static_cast<size_t>(2 * (mixedEnd_ - at)), 0.0f);
    AddVoice(voice, -1.0f, change);  // a voice restarted: what was left of it is not heard
  }
  // The old voice must be subtracted before it is overwritten here; Order takes the running count
  // of starts, so ChooseVoice treats later starts as newer.
  voice = Voice{static_cast<int>(item), at, ++starts_};
  if (!change.Samples.empty()) AddVoice(voice, 1.0f, change);
  return change;
}

MixBlock WaveMixer::MixUntil(int64_t end) {
  MixBlock block{mixedEnd_, {}};
  if (end <= mixedEnd_) return block;
  // When no voice overlaps the new range, no samples are allocated, but mixedEnd_ still advances.
  const bool anySounds = std::any_of(voices_.begin(), voices_.end(), [&](const Voice& voice) {
    return voice.Start < end && EndOf(voice) > mixedEnd_;
  });
  mixedEnd_ = end;
  if (!anySounds) return block;
  block.Samples.assign(static_cast<size_t>(2 * (end - block.Start)), 0.0f);
  for (const Voice& voice : voices_) AddVoice(voice, 1.0f, block);
  return block;
}

// mixedEnd_ never moves back, so no frame is mixed twice.
void WaveMixer::SkipTo(int64_t frame) { mixedEnd_ = std::max(mixedEnd_, frame); }

}  // namespace cirrolux
