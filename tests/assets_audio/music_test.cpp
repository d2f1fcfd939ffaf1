// The game's music as the build writes it: the tool's file is the composed tune, it reads back in
// libxmp as composed, and libopenmpt plays it cleanly for over a minute and round its loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/formats/list_files.h"
#include "tests/assets_audio/asset_tool.h"
#include "tests/assets_audio/loudness.h"
#include "tests/assets_audio/module_probe.h"
#include "tools/music/tune.h"

namespace cirrolux {
namespace {

std::vector<uint8_t> RunTool() { return test::RunAssetTool(CIRROLUX_MUSIC_TOOL, "music.xm"); }

// The tool's file, written once for all the tests here.
const std::vector<uint8_t>& Written() {
  static const std::vector<uint8_t> kBytes = RunTool();
  return kBytes;
}

TEST(Music, TheToolWritesTheComposedTuneAndTheSameBytesEveryTime) {
  EXPECT_EQ(RunTool(), Written());
  EXPECT_EQ(xm::WriteXm(music::ComposeTune()), Written());
  EXPECT_LT(Written().size(), 200u * 1024u);
}

TEST(Music, ReadsBackInLibxmpAsComposed) {
  const xm::Module tune = music::ComposeTune();
  const test::XmpModule loaded(Written());
  ASSERT_TRUE(loaded.Loaded());
  const xmp_module& mod = loaded.Module();
  EXPECT_GE(mod.chn, 4);
  EXPECT_EQ(mod.chn, tune.Channels);
  EXPECT_EQ(mod.pat, static_cast<int>(tune.Patterns.size()) + 1);  // and libxmp's own empty one
  ASSERT_EQ(mod.len, static_cast<int>(tune.Order.size()));
  for (int i = 0; i < mod.len; ++i) EXPECT_EQ(mod.xxo[i], tune.Order[static_cast<size_t>(i)]) << i;
  EXPECT_EQ(mod.rst, 0);
  EXPECT_EQ(mod.spd, 6);
  EXPECT_EQ(mod.bpm, 125);
  ASSERT_EQ(mod.ins, static_cast<int>(tune.Instruments.size()));

  int sample = 0;
  for (int i = 0; i < mod.ins; ++i) {
    const xm::Instrument& instrument = tune.Instruments[static_cast<size_t>(i)];
    ASSERT_EQ(mod.xxi[i].nsm, static_cast<int>(instrument.Samples.size()));
    for (const xm::Sample& s : instrument.Samples) {
      SCOPED_TRACE(s.Name);
      ASSERT_LT(sample, mod.smp);
      const xmp_sample& read = mod.xxs[sample++];
      EXPECT_EQ(read.len, static_cast<int>(s.Frames.size()));
      EXPECT_EQ((read.flg & XMP_SAMPLE_LOOP) != 0, s.LoopKind != xm::Loop::None);
      if (s.LoopKind != xm::Loop::None) {
        EXPECT_EQ(read.lps, static_cast<int>(s.LoopStart));
        EXPECT_EQ(read.lpe, static_cast<int>(s.LoopStart + s.LoopLength));
      }
    }
  }
  EXPECT_EQ(sample, mod.smp);
}

// A three-minute round hears the tune not much more than once.
TEST(Music, OpenmptLoadsItCleanlyAndItLastsForARound) {
  const test::OpenmptReport report = test::LoadWithOpenmpt(Written());
  ASSERT_TRUE(report.Loaded);
  EXPECT_TRUE(report.Messages.empty()) << report.Messages.front();
  EXPECT_EQ(report.Warnings, "");
  std::printf("the tune lasts %.1f s before it loops\n", report.DurationSeconds);
  EXPECT_GE(report.DurationSeconds, 135.0);
}

// One pass of the loop as the game plays it, split into its left and right channels.
const test::Channels& Played() {
  static const test::Channels kChannels = [] {
    const double length = test::LoadWithOpenmpt(Written()).DurationSeconds;
    const std::vector<float> interleaved =
        test::FromPcm16(test::RenderStereo16(Written(), 44100, length));
    test::Channels c(2);
    for (size_t i = 0; i < interleaved.size(); ++i) c[i % 2].push_back(interleaved[i]);
    return c;
  }();
  return kChannels;
}

// The parts are spread across the stereo field, and the tune stays well under the effects: its
// peak leaves them the room the mix tests count on.
TEST(Music, IsWideStereoAndPeaksUnderTheEffects) {
  const test::Channels& c = Played();
  float peak = 0;
  for (const auto& channel : c) {
    for (float v : channel) peak = std::max(peak, std::abs(v));
  }
  const double correlation = test::Correlation(c[0], c[1]);
  std::printf("left/right correlation %.3f, peak %.2f dBFS\n", correlation, test::Dbfs(peak));
  EXPECT_LE(correlation, 0.75);
  EXPECT_GT(correlation, 0.0);  // one piece of music, not two unrelated ones
  EXPECT_LE(test::Dbfs(peak), -14.0);
}

// The tune has an arc: quieter verses and breaks, a fuller last chorus. Each position of the
// order is one 64-row pattern, so the positions split the loop evenly.
TEST(Music, RisesAndFallsBetweenItsSections) {
  const xm::Module tune = music::ComposeTune();
  for (const xm::Pattern& p : tune.Patterns) ASSERT_EQ(p.Rows(), 64);
  const test::Channels& c = Played();
  const size_t positions = tune.Order.size();
  const size_t each = c[0].size() / positions;
  std::vector<double> sections;
  for (size_t i = 0; i < positions; ++i) {
    const test::Channels part = {
        std::vector<float>(c[0].begin() + long(i * each), c[0].begin() + long((i + 1) * each)),
        std::vector<float>(c[1].begin() + long(i * each), c[1].begin() + long((i + 1) * each))};
    sections.push_back(test::PowerMean(test::WindowLoudness(part, 44100)));
    std::printf("position %2zu (pattern %2d): %.1f LUFS\n", i, tune.Order[i], sections.back());
  }
  // The intro, before the tune comes in, is quiet in any arrangement: the arc is measured over
  // the sections that carry the tune.
  const auto [quietest, loudest] = std::minmax_element(sections.begin() + 1, sections.end());
  std::printf("arc %.1f LU\n", *loudest - *quietest);
  EXPECT_GE(*loudest - *quietest, 3.0);
  // The loudest section comes in the second half, and the last chorus, which ends the loop, is
  // among the loudest.
  EXPECT_GE(size_t(loudest - sections.begin()), positions / 2);
  EXPECT_GE(sections.back(), *loudest - 1.0);
}

TEST(Music, PlaysRoundItsLoopWithoutAGapOrClipping) {
  constexpr int kRate = 22050;
  const double length = test::LoadWithOpenmpt(Written()).DurationSeconds;
  const std::vector<float> sound = test::RenderMono(Written(), kRate, length + 4.0);
  ASSERT_EQ(sound.size(), static_cast<size_t>((length + 4.0) * kRate));
  float peak = 0;
  for (float v : sound) peak = std::max(peak, std::abs(v));
  EXPECT_LT(peak, 0.9f);
  // Every tenth of a second from three seconds before the end to three after it has sound in it.
  const size_t seam = static_cast<size_t>(length * kRate);
  const size_t window = kRate / 10;
  const double overall = test::Rms(sound, 0, seam);
  for (size_t at = seam - 3 * kRate; at < seam + 3 * kRate; at += window) {
    EXPECT_GT(test::Rms(sound, at, window), overall * 0.2)
        << "quiet at " << static_cast<double>(at) / kRate << " s";
  }
}

}  // namespace
}  // namespace cirrolux
