// The wave list as the build writes it: one clean 16-bit sound for every wave index of the
// catalogue, starting and ending at zero, never clipping, each its own sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/catalogue.h"
#include "platform/formats/list_files.h"
#include "platform/formats/wav.h"
#include "tests/assets_audio/asset_tool.h"

namespace cirrolux {
namespace {

constexpr int kFullScale = 32767;

std::vector<uint8_t> RunTool() { return test::RunAssetTool(CIRROLUX_SOUNDS_TOOL, "data.dxw"); }

int Peak(const std::vector<int16_t>& samples, size_t from, size_t to) {
  int peak = 0;
  for (size_t i = from; i < to && i < samples.size(); ++i)
    peak = std::max(peak, std::abs(samples[i]));
  return peak;
}

double Energy(const std::vector<int16_t>& samples, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to && i < samples.size(); ++i) sum += double(samples[i]) * samples[i];
  return sum;
}

// The tool's file, written once for all the tests here.
const std::vector<uint8_t>& Written() {
  static const std::vector<uint8_t> bytes = RunTool();
  return bytes;
}

std::vector<PcmSound> Waves() {
  std::vector<PcmSound> waves;
  for (const WaveListItem& item : ParseWaveList(Written())) waves.push_back(ParseWav(item.Wav));
  return waves;
}

TEST(Sounds, TheToolWritesTheSameBytesEveryTime) { EXPECT_EQ(RunTool(), Written()); }

TEST(Sounds, EveryWaveIndexHoldsShortCleanSixteenBitSound) {
  const std::vector<WaveListItem> items = ParseWaveList(Written());
  ASSERT_EQ(items.size(), static_cast<size_t>(wave::Count));
  for (size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE("wave " + std::to_string(i));
    const std::vector<uint8_t>& wav = items[i].Wav;
    ASSERT_GE(wav.size(), 44u);
    EXPECT_EQ(wav[34] | (wav[35] << 8), 16);  // bits a sample, in the format chunk
    const PcmSound sound = ParseWav(wav);
    EXPECT_EQ(sound.SampleRate, 44100u);
    const size_t frames = sound.Samples.size() / sound.Channels;
    EXPECT_GT(frames, 44100u / 50);
    EXPECT_LT(frames, 44100u * 4);

    // Heard, yet below full scale: nothing clips.
    const int peak = Peak(sound.Samples, 0, sound.Samples.size());
    EXPECT_GT(peak, kFullScale / 10);
    EXPECT_LT(peak, kFullScale * 95 / 100);

    // Faded in and out: it starts and ends at zero and its last millisecond is nearly silent, so
    // starting or stopping it never clicks.
    const size_t n = sound.Samples.size();
    EXPECT_LE(std::abs(sound.Samples.front()), 64);
    EXPECT_LE(std::abs(sound.Samples.back()), 64);
    EXPECT_LT(Peak(sound.Samples, n - 44 * sound.Channels, n), peak / 20);
  }
}

TEST(Sounds, TheShotIsAShortBurstThatDiesAway) {
  const PcmSound shot = Waves().at(wave::Shot);
  const std::vector<int16_t>& s = shot.Samples;
  const size_t ms = shot.SampleRate / 1000 * shot.Channels;
  EXPECT_LT(s.size(), 500 * ms);
  // An instant attack: the loudest moment comes within the first ten milliseconds.
  EXPECT_EQ(Peak(s, 0, 10 * ms), Peak(s, 0, s.size()));
  // Most of it is gone within a quarter second.
  EXPECT_LT(Energy(s, 250 * ms, s.size()), Energy(s, 0, 50 * ms) / 100);
}

TEST(Sounds, NoTwoWavesAreTheSameSound) {
  // A sound given two indices, or a louder copy of another, correlates almost fully with it.
  const std::vector<PcmSound> waves = Waves();
  for (size_t a = 0; a < waves.size(); ++a) {
    for (size_t b = a + 1; b < waves.size(); ++b) {
      const auto& x = waves[a].Samples;
      const auto& y = waves[b].Samples;
      const size_t n = std::min(x.size(), y.size());
      double xy = 0, xx = 0, yy = 0;
      for (size_t i = 0; i < n; ++i) {
        xy += double(x[i]) * y[i];
        xx += double(x[i]) * x[i];
        yy += double(y[i]) * y[i];
      }
      EXPECT_LT(std::abs(xy) / std::sqrt(xx * yy + 1.0), 0.9) << a << " and " << b;
    }
  }
}

}  // namespace
}  // namespace cirrolux
