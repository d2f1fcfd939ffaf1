// The browser's mixer of sound effects: the waves at the output rate, the voices the desktop's
// mixer would choose, and the frames the output ends up playing once every block handed to it is
// added in, however far ahead the mixer ran.
#include "platform/wave_mixer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace cirrolux {
namespace {

// What the output plays: every block added at its frames, as the page's ring of frames does.
struct Output {
  std::vector<float> Frames = std::vector<float>(size_t{2} * 4000, 0.0f);

  void Add(const MixBlock& block) {
    for (size_t i = 0; i < block.Samples.size(); ++i) {
      Frames.at(static_cast<size_t>(2 * block.Start) + i) += block.Samples[i];
    }
  }
  float Left(int64_t frame) const { return Frames.at(static_cast<size_t>(2 * frame)); }
  float Right(int64_t frame) const { return Frames.at(static_cast<size_t>(2 * frame + 1)); }
};

// A wave whose every frame says where in the wave it is: frame i is (i + 1) / 1024 on the left
// and its negative on the right, exact in float, so a sum of voices shows which frames sound.
MixWave Ramp(int frames, float scale = 1.0f) {
  MixWave wave;
  for (int i = 0; i < frames; ++i) {
    wave.push_back(scale * static_cast<float>(i + 1) / 1024.0f);
    wave.push_back(-scale * static_cast<float>(i + 1) / 1024.0f);
  }
  return wave;
}

float RampAt(int64_t index, float scale = 1.0f) {
  return scale * static_cast<float>(index + 1) / 1024.0f;
}

TEST(ToMixWave, ResamplesToTheOutputRateKeepingTheLength) {
  struct Case {
    uint32_t From, To;
    std::vector<int16_t> Mono;
    std::vector<float> Expected;  // per output frame, as played on both sides
  };
  const std::vector<Case> cases = {
      {44100, 44100, {0, 16384, -32768}, {0.0f, 0.5f, -1.0f}},
      // Twice the rate: a frame between each pair, half-way; the last one holds.
      {22050, 44100, {0, 16384, 8192}, {0.0f, 0.25f, 0.5f, 0.375f, 0.25f, 0.25f}},
      // Half the rate: every other frame.
      {48000, 24000, {0, 4096, 8192, 12288}, {0.0f, 0.25f}},
      // 44100 to 48000: 441 frames last 480, and frame 1 lies 0.91875 of the way to input 1.
      {44100, 48000, std::vector<int16_t>(441, 16384), std::vector<float>(480, 0.5f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.From << " Hz to " << c.To << " Hz");
    const PcmSound sound{c.From, 1, c.Mono};
    const MixWave wave = ToMixWave(sound, c.To);
    ASSERT_EQ(wave.size(), 2 * c.Expected.size());
    for (size_t i = 0; i < c.Expected.size(); ++i) {
      EXPECT_FLOAT_EQ(wave[2 * i], c.Expected[i]) << "frame " << i;
      EXPECT_FLOAT_EQ(wave[2 * i + 1], c.Expected[i]) << "frame " << i;
    }
  }
  const MixWave between = ToMixWave(PcmSound{44100, 1, {0, 32000}}, 48000);
  EXPECT_NEAR(between[2], 32000.0f / 32768.0f * 0.91875f, 1e-6f);
}

TEST(ToMixWave, KeepsTheSidesOfAStereoSoundAndDropsAnEmptyOne) {
  const MixWave wave = ToMixWave(PcmSound{48000, 2, {16384, -16384, 8192, 0}}, 48000);
  EXPECT_EQ(wave, (MixWave{0.5f, -0.5f, 0.25f, 0.0f}));
  EXPECT_TRUE(ToMixWave(PcmSound{48000, 2, {}}, 48000).empty());
  // A one-frame click at a far higher rate still sounds, for one frame.
  EXPECT_EQ(ToMixWave(PcmSound{192000, 1, {16384}}, 8000).size(), 2u);
}

TEST(WaveMixer, MixesWhatSoundsAndHandsOverNothingForSilence) {
  WaveMixer mixer;
  mixer.SetWaves({Ramp(100), Ramp(50, 2.0f)});
  EXPECT_TRUE(mixer.MixUntil(200).Samples.empty()) << "no voice: nothing to hand over";
  EXPECT_TRUE(mixer.Start(0, 300).Samples.empty()) << "a start after the mixed frames";
  mixer.Start(1, 320);
  Output out;
  const MixBlock block = mixer.MixUntil(500);
  EXPECT_EQ(block.Start, 200);
  EXPECT_EQ(block.Frames(), 300);
  out.Add(block);
  EXPECT_EQ(out.Left(299), 0.0f);
  EXPECT_EQ(out.Left(300), RampAt(0));
  EXPECT_EQ(out.Left(319), RampAt(19));
  EXPECT_EQ(out.Left(320), RampAt(20) + RampAt(0, 2.0f));
  EXPECT_EQ(out.Right(320), -out.Left(320));
  EXPECT_EQ(out.Left(369), RampAt(69) + RampAt(49, 2.0f));
  EXPECT_EQ(out.Left(370), RampAt(70));
  EXPECT_EQ(out.Left(399), RampAt(99));
  EXPECT_EQ(out.Left(400), 0.0f);
  EXPECT_TRUE(mixer.MixUntil(900).Samples.empty()) << "both waves are over";
  EXPECT_EQ(mixer.MixedEnd(), 900);
}

TEST(WaveMixer, AWaveStartedBehindTheMixedFramesIsPlayedFromItsStart) {
  // The output was fed up to frame 1000; a shot at frame 400 is not held back until then.
  WaveMixer mixer;
  mixer.SetWaves({Ramp(900)});
  Output out;
  out.Add(mixer.MixUntil(1000));
  const MixBlock change = mixer.Start(0, 400);
  EXPECT_EQ(change.Start, 400);
  EXPECT_EQ(change.Frames(), 600);
  out.Add(change);
  out.Add(mixer.MixUntil(1600));
  for (int64_t frame : {399, 400, 999, 1000, 1299, 1300}) {
    SCOPED_TRACE(frame);
    const float expected = frame >= 400 && frame < 1300 ? RampAt(frame - 400) : 0.0f;
    EXPECT_EQ(out.Left(frame), expected);
    EXPECT_EQ(out.Right(frame), -expected);
  }
}

TEST(WaveMixer, ChoosesVoicesAsTheDesktopMixerDoes) {
  WaveMixer mixer;
  mixer.SetWaves({Ramp(1000), Ramp(1000), Ramp(10)});
  // Sixteen voices, the lowest free one each time; the short wave's voice is free again later.
  mixer.Start(2, 0);
  for (size_t i = 1; i < WaveMixer::kVoices; ++i) mixer.Start(i % 2, 5);
  EXPECT_EQ(mixer.Voices()[0].Item, 2);
  mixer.Start(1, 20);
  EXPECT_EQ(mixer.Voices()[0].Item, 1) << "the lowest voice free at frame 20";
  EXPECT_EQ(mixer.Voices()[0].Start, 20);

  struct Case {
    size_t Item;
    size_t Restarted;  // the voice that plays it from now on
  };
  const std::vector<Case> cases = {
      {0, 2},  // every voice busy: the oldest voice of wave 0 (voices 2, 4, ... hold it)
      {0, 4},  // then the next oldest of it
      {1, 1},  // the oldest of wave 1; voice 0 holds wave 1 too, but started later
      {2, 3},  // no voice plays wave 2: the oldest voice of all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "wave " << c.Item);
    mixer.Start(c.Item, 30);
    EXPECT_EQ(mixer.Voices()[c.Restarted].Item, static_cast<int>(c.Item));
    EXPECT_EQ(mixer.Voices()[c.Restarted].Start, 30);
  }
}

TEST(WaveMixer, ARestartedVoiceLosesTheRestOfItsSound) {
  WaveMixer mixer;
  mixer.SetWaves({Ramp(2000), Ramp(2000, 0.5f)});
  for (size_t i = 0; i < WaveMixer::kVoices; ++i) mixer.Start(0, 0);
  Output out;
  out.Add(mixer.MixUntil(500));
  // Voice 0 is the oldest of wave 0: from frame 300 it plays wave 1 instead, and the frames the
  // output holds from there say so.
  out.Add(mixer.Start(1, 300));
  out.Add(mixer.MixUntil(700));
  for (int64_t frame : {299, 300, 499, 500, 699}) {
    SCOPED_TRACE(frame);
    float expected = 15.0f * RampAt(frame) + RampAt(frame - 300, 0.5f);
    if (frame < 300) expected = 16.0f * RampAt(frame);
    EXPECT_NEAR(out.Left(frame), expected, 1e-5f);
  }
}

TEST(WaveMixer, FramesSkippedPassAsIfHeardWithNoBurstAfterwards) {
  // The page stopped feeding (a hidden tab) while the output played on: what would have sounded
  // meanwhile is over, and a wave still going is heard from where it is by now.
  WaveMixer mixer;
  mixer.SetWaves({Ramp(1000), Ramp(100)});
  mixer.Start(0, 0);
  mixer.Start(1, 50);
  mixer.MixUntil(100);
  mixer.SkipTo(600);
  Output out;
  const MixBlock block = mixer.MixUntil(700);
  EXPECT_EQ(block.Start, 600);
  out.Add(block);
  EXPECT_EQ(out.Left(600), RampAt(600)) << "only the long wave, from frame 600 of it";
  EXPECT_EQ(out.Left(699), RampAt(699));
  mixer.SkipTo(650);
  EXPECT_EQ(mixer.MixedEnd(), 700) << "frames mixed already are never mixed again";
}

TEST(WaveMixer, NewWavesStopEveryVoice) {
  WaveMixer mixer;
  mixer.SetWaves({Ramp(1000)});
  mixer.Start(0, 0);
  mixer.MixUntil(10);
  mixer.SetWaves({Ramp(1000), Ramp(1000)});
  EXPECT_EQ(mixer.WaveCount(), 2u);
  EXPECT_TRUE(mixer.MixUntil(20).Samples.empty());
  mixer.Start(1, 20);
  mixer.StopAll();
  EXPECT_TRUE(mixer.MixUntil(30).Samples.empty());
}

}  // namespace
}  // namespace cirrolux
