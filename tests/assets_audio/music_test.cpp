// The game's music as the build writes it: the tool's file is the composed tune, it reads back in
// libxmp as composed, and libopenmpt plays it cleanly for over a minute and round its loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/formats/list_files.h"
#include "tests/assets_audio/asset_tool.h"
#include "tests/assets_audio/module_probe.h"
#include "tools/music/tune.h"

namespace cirrolux {
namespace {

std::vector<uint8_t> RunTool() { return test::RunAssetTool(CIRROLUX_MUSIC_TOOL, "music.xm"); }

// The tool's file, written once for all the tests here.
const std::vector<uint8_t>& Written() {
  static const std::vector<uint8_t> bytes = RunTool();
  return bytes;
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

TEST(Music, OpenmptLoadsItCleanlyAndItLastsOverAMinute) {
  const test::OpenmptReport report = test::LoadWithOpenmpt(Written());
  ASSERT_TRUE(report.Loaded);
  EXPECT_TRUE(report.Messages.empty()) << report.Messages.front();
  EXPECT_EQ(report.Warnings, "");
  EXPECT_GE(report.DurationSeconds, 60.0);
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
