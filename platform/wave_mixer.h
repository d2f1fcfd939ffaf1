#pragma once
// A small mixer of sound effects in plain C++, for a platform that has no mixer of its own (the
// browser). The output plays frames of its own clock; the mixer fills them a little ahead of
// what is heard, and a wave started now changes frames already handed over instead of waiting
// behind them, so the lead that rides out a stall of the caller costs no latency.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/formats/wav.h"

namespace cirrolux {

// A sound as the mixer plays it: interleaved float stereo frames at the output's rate, in -1..1.
using MixWave = std::vector<float>;

// The sound resampled to `rate` by linear interpolation, a mono sound on both sides; it lasts as
// long as before, to the nearest output frame.
MixWave ToMixWave(const PcmSound& sound, uint32_t rate);

// Samples for frames of the output's clock, counted from its start. Added to what the output holds
// for those frames: a block may take a sound away as well as add one.
struct MixBlock {
  int64_t Start = 0;
  std::vector<float> Samples;  // interleaved stereo; empty when nothing changes

  int64_t Frames() const { return static_cast<int64_t>(Samples.size() / 2); }
};

class WaveMixer {
 public:
  // As many sounds at once as the desktop's mixer plays.
  static constexpr size_t kVoices = 16;

  struct Voice {
    int Item = -1;  // -1: never used
    int64_t Start = 0;
    uint64_t Order = 0;  // how many starts came before it: the oldest voice has the lowest
  };

  // Replaces the waves; every voice stops.
  void SetWaves(std::vector<MixWave> waves);
  size_t WaveCount() const { return waves_.size(); }
  // Every voice stops; the frames already mixed are left as they are.
  void StopAll();

  // Every voice is mixed up to this frame (exclusive).
  int64_t MixedEnd() const { return mixedEnd_; }
  const std::array<Voice, kVoices>& Voices() const { return voices_; }
  // Whether `voice` still sounds at `frame`.
  bool Sounds(const Voice& voice, int64_t frame) const;

  // Starts wave `item` from its beginning at frame `at` (at the latest start if earlier) on the
  // lowest voice free then; when every voice is busy, the oldest voice of the same wave restarts,
  // else the oldest voice of all. Returns the change to the frames from `at` to MixedEnd, mixed
  // already: the new sound added and the rest of the sound it replaces taken away.
  MixBlock Start(size_t item, int64_t at);
  // Mixes every voice into the frames from MixedEnd up to `end`; an empty block when no voice
  // sounds there.
  MixBlock MixUntil(int64_t end);
  // The frames from MixedEnd up to `frame` pass unmixed, as if heard: a wave goes on from where it
  // would be by then, and one that would have ended is over.
  void SkipTo(int64_t frame);

 private:
  // The first frame after the voice's sound; its start for a voice never used.
  int64_t EndOf(const Voice& voice) const;
  // Adds `sign` times the voice's samples for the frames of `block`.
  void AddVoice(const Voice& voice, float sign, MixBlock& block) const;
  size_t ChooseVoice(size_t item, int64_t at) const;

  std::vector<MixWave> waves_;
  std::array<Voice, kVoices> voices_{};
  int64_t mixedEnd_ = 0;
  int64_t latestStart_ = 0;
  uint64_t starts_ = 0;
};

}  // namespace cirrolux
