/*
 * Forms the mixer's partial sums by hand. For each requested frame and channel, it starts from the
 * music's sample and adds each effect in the given order. It clamps after any addition that leaves
 * the 16-bit range. Both functions read effects through EffectAt, which gives zero outside an
 * effect's span, so a mono effect adds the same on both channels.
 */
#include "tests/assets_audio/mixing.h"

#include <algorithm>
#include <cstdlib>

namespace cirrolux::test {

namespace {

constexpr int32_t kMax = 32767, kMin = -32768;

int32_t EffectAt(const Started& e, size_t frame) {
  // Testing frame < e.At first keeps the unsigned subtraction from wrapping: with At 100 and 300
  // samples, frames 100 to 399 read samples 0 to 299.
  if (frame < e.At || frame - e.At >= e.Samples->size()) return 0;
  return (*e.Samples)[frame - e.At];
}

}  // namespace

MixCheck MixOverMusic(const std::vector<int16_t>& music, size_t from,
                      const std::vector<Started>& effects, const std::vector<size_t>& frames) {
  MixCheck check;
  const size_t musicFrames = music.size() / 2;
  for (size_t f : frames) {
    for (size_t channel = 0; channel < 2; ++channel) {
      // The music wraps at its frame count: from 90, frame 20 of a 100-frame tune reads frame 10.
      // Empty music is silence rather than a division by zero.
      int32_t sum = musicFrames != 0 ? music[2 * ((from + f) % musicFrames) + channel] : 0;
      check.Peak = std::max(check.Peak, std::abs(sum));
      bool clipped = false;
      for (const Started& e : effects) {
        sum += EffectAt(e, f);
        // The peak is taken before clamping, so it records how far a sum overshot.
        check.Peak = std::max(check.Peak, std::abs(sum));
        if (sum > kMax || sum < kMin) {
          clipped = true;
          sum = std::clamp(sum, kMin, kMax);
        }
      }
      // Counted once per channel sample, however many additions clipped there.
      check.Clipped += static_cast<size_t>(clipped);
    }
  }
  return check;
}

std::vector<int32_t> PartialSumPeaks(const std::vector<Started>& effects, size_t frames) {
  std::vector<int32_t> peaks(frames, 0);
  for (size_t f = 0; f < frames; ++f) {
    int32_t sum = 0;
    for (const Started& e : effects) {
      sum += EffectAt(e, f);
      peaks[f] = std::max(peaks[f], std::abs(sum));
    }
  }
  return peaks;
}

}  // namespace cirrolux::test
