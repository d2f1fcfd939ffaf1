// The sounds as they meet in play, over the music as the game plays it: the loudest sums never
// clip, the music sits under the shot, and the cues carry over the music.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "platform/catalogue.h"
#include "platform/formats/list_files.h"
#include "platform/formats/wav.h"
#include "tests/assets_audio/asset_tool.h"
#include "tests/assets_audio/loudness.h"
#include "tests/assets_audio/mixing.h"
#include "tests/assets_audio/module_probe.h"

namespace cirrolux {
namespace {

constexpr int kRate = 44100;
constexpr int32_t kFullScale = 32767;

struct Sounds {
  std::vector<std::vector<int16_t>> Waves;
  std::vector<int16_t> Music;  // one pass of the loop, interleaved stereo
  int32_t MusicPeak = 0;
};

// Both tools' files, written once for all the tests here.
const Sounds& Written() {
  static const Sounds kSounds = [] {
    Sounds s;
    for (const WaveListItem& item :
         ParseWaveList(test::RunAssetTool(CIRROLUX_SOUNDS_TOOL, "data.dxw"))) {
      s.Waves.push_back(ParseWav(item.Wav).Samples);
    }
    const std::vector<uint8_t> module = test::RunAssetTool(CIRROLUX_MUSIC_TOOL, "music.xm");
    s.Music = test::RenderStereo16(module, kRate, test::LoadWithOpenmpt(module).DurationSeconds);
    for (int16_t v : s.Music) s.MusicPeak = std::max(s.MusicPeak, std::abs(int32_t(v)));
    return s;
  }();
  return kSounds;
}

test::Channels MusicChannels() {
  test::Channels channels(2);
  const std::vector<float> interleaved = test::FromPcm16(Written().Music);
  for (size_t i = 0; i < interleaved.size(); ++i) channels[i % 2].push_back(interleaved[i]);
  return channels;
}

double Dbfs(int32_t peak) { return test::Dbfs(peak / 32768.0); }

// The loudest sums of play: a shot with the hit it scores (a bird's squawk or the airship's
// crash start with it), and the other hit starting at any moment of the next half second, in the
// mixer's channel order. Each is checked against the music at its loudest, so that a sum that
// passes cannot clip wherever the music is.
TEST(SoundsOverTheMusic, ShotsAndHitsNeverClipWhereverTheMusicIs) {
  const Sounds& s = Written();
  ASSERT_GT(s.Music.size(), size_t(kRate) * 2 * 60);
  const auto& shot = s.Waves.at(wave::Shot);
  const auto& hit = s.Waves.at(wave::TargetHit);
  const auto& bonus = s.Waves.at(wave::BonusHit);
  const size_t ms = kRate / 1000;

  // The shot and the airship's crash together, the pair the music must always leave room for.
  const std::vector<test::Started> pair = {{&shot, 0}, {&bonus, 0}};
  const std::vector<int32_t> pairPeaks = test::PartialSumPeaks(pair, bonus.size());
  const int32_t pairPeak = *std::max_element(pairPeaks.begin(), pairPeaks.end());
  std::printf("shot and bonus hit: %.2f dBFS; with the music's peak (%.2f dBFS): %.2f dBFS\n",
              Dbfs(pairPeak), Dbfs(s.MusicPeak), Dbfs(pairPeak + s.MusicPeak));
  EXPECT_LE(pairPeak + s.MusicPeak, kFullScale);

  // All three, the later hit every millisecond up to half a second after the first.
  int32_t worst = 0;
  std::vector<test::Started> worstSum;
  for (const auto* later : {&bonus, &hit}) {
    const auto* first = later == &bonus ? &hit : &bonus;
    for (size_t d = 0; d <= 500 * ms; d += ms) {
      const std::vector<test::Started> sum = {{&shot, 0}, {first, 0}, {later, d}};
      const std::vector<int32_t> peaks = test::PartialSumPeaks(sum, d + later->size());
      const int32_t peak = *std::max_element(peaks.begin(), peaks.end());
      if (peak > worst) {
        worst = peak;
        worstSum = sum;
      }
    }
  }
  std::printf("shot and both hits: %.2f dBFS at worst; with the music's peak: %.2f dBFS\n",
              Dbfs(worst), Dbfs(worst + s.MusicPeak));
  EXPECT_LE(worst + s.MusicPeak, kFullScale);

  // The worst of those sums mixed over the music started every 10 ms of its loop, at the
  // frames where the effects come within 6 dB of their worst.
  const std::vector<int32_t> peaks = test::PartialSumPeaks(worstSum, 600 * ms + bonus.size());
  std::vector<size_t> loud;
  for (size_t f = 0; f < peaks.size(); ++f) {
    if (peaks[f] >= worst / 2) loud.push_back(f);
  }
  size_t clipped = 0;
  size_t sums = 0;
  int32_t mixed = 0;
  for (size_t from = 0; from < s.Music.size() / 2; from += 10 * ms) {
    const test::MixCheck check = test::MixOverMusic(s.Music, from, worstSum, loud);
    clipped += check.Clipped;
    mixed = std::max(mixed, check.Peak);
    ++sums;
  }
  std::printf("over the music at %zu starts: %zu samples clipped, peak %.2f dBFS\n", sums, clipped,
              Dbfs(mixed));
  EXPECT_EQ(clipped, 0u);
}

TEST(SoundsOverTheMusic, TheMusicSitsAbout14dBUnderTheShot) {
  const double shot = test::Loudest(test::WindowLoudness(
      test::BothChannels(test::FromPcm16(Written().Waves.at(wave::Shot))), kRate));
  const double music = test::PowerMean(test::WindowLoudness(MusicChannels(), kRate));
  std::printf("shot %.2f, music %.2f LUFS\n", shot, music);
  EXPECT_NEAR(shot - music, 14.0, 1.0);
}

// The empty magazine and the reload must be heard over the music at its loud moments (the 95th
// percentile of its 100 ms windows): the click's snap high above the music's bulk, at 2 to 5 kHz,
// and the reload as a whole.
TEST(SoundsOverTheMusic, TheCuesCarryOverTheMusic) {
  const test::Channels music = MusicChannels();
  auto band = [](const test::Channels& channels, double low, double high) {
    test::Channels filtered;
    for (const auto& c : channels)
      filtered.push_back(test::Filtered(c, test::BandPass(kRate, low, high)));
    return test::WindowLevels(filtered, kRate);
  };
  const test::Channels empty = test::BothChannels(test::FromPcm16(Written().Waves.at(wave::Empty)));
  const double click = test::Loudest(band(empty, 2000, 5000));
  const double clickLow = test::Loudest(band(empty, 300, 900));
  const double musicHigh = test::Percentile(band(music, 2000, 5000), 0.95);
  std::printf("empty click at 2-5 kHz %.1f dB (300-900 Hz %.1f), the music there %.1f dB\n", click,
              clickLow, musicHigh);
  EXPECT_GE(click - musicHigh, 10.0);
  EXPECT_GE(click - clickLow, 10.0);

  const double reload = test::Loudest(test::WindowLoudness(
      test::BothChannels(test::FromPcm16(Written().Waves.at(wave::Reload))), kRate));
  const double musicLoud = test::Percentile(test::WindowLoudness(music, kRate), 0.95);
  std::printf("reload %.2f, the music's loud moments %.2f LUFS\n", reload, musicLoud);
  EXPECT_GE(reload - musicLoud, 6.0);
}

}  // namespace
}  // namespace cirrolux
