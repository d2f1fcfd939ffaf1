// The measures the sound tests judge the effects and the mix by: loudness pinned to the broadcast
// standard's own figures, band levels, and the mixer's sums.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/assets_audio/loudness.h"
#include "tests/assets_audio/mixing.h"

namespace cirrolux::test {
namespace {

std::vector<float> Sine(int rate, double hz, double amplitude, double seconds) {
  std::vector<float> out(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < out.size(); ++i) {
    out[i] = static_cast<float>(amplitude * std::sin(2 * 3.14159265358979 * hz * double(i) / rate));
  }
  return out;
}

double LoudnessOf(const std::vector<float>& mono, int rate) {
  return Loudest(WindowLoudness(BothChannels(mono), rate));
}

TEST(Loudness, KWeightingAt48kHzHasTheStandardsCoefficients) {
  const std::vector<Biquad> k = KWeighting(48000);
  ASSERT_EQ(k.size(), 2u);
  const Biquad expected[] = {
      {1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241, 0.73248077421585},
      {1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621},
  };
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE("section " + std::to_string(i));
    EXPECT_NEAR(k[i].B0, expected[i].B0, 1e-8);
    EXPECT_NEAR(k[i].B1, expected[i].B1, 1e-8);
    EXPECT_NEAR(k[i].B2, expected[i].B2, 1e-8);
    EXPECT_NEAR(k[i].A1, expected[i].A1, 1e-8);
    EXPECT_NEAR(k[i].A2, expected[i].A2, 1e-8);
  }
}

TEST(Loudness, AFullScaleSineOnBothChannelsReadsZero) {
  struct Case {
    int Rate;
    double Hz, Amplitude;
    int Channels;
    double Loudness;
  };
  const Case cases[] = {
      {48000, 997, 1.0, 2, 0.0},
      {44100, 997, 1.0, 2, 0.0},
      {44100, 997, 1.0, 1, -3.01},  // one channel: half the power
      {44100, 997, 0.1, 2, -20.0},
      // The ear's curve: the lowest bass counts for little, the presence range for more.
      {44100, 20, 1.0, 2, -14.0},
      {44100, 100, 1.0, 2, -1.9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.Hz << " Hz at " << c.Rate << " Hz, " << c.Channels << " channels");
    const std::vector<float> tone = Sine(c.Rate, c.Hz, c.Amplitude, 1.0);
    const Channels channels = c.Channels == 2 ? BothChannels(tone) : Channels{tone};
    // Past the first windows, where the filters settle.
    const std::vector<double> levels = WindowLoudness(channels, c.Rate);
    ASSERT_GT(levels.size(), 50u);
    EXPECT_NEAR(levels[50], c.Loudness, 0.1);
  }
  const double presence =
      LoudnessOf(Sine(44100, 10000, 1, 1), 44100) - LoudnessOf(Sine(44100, 997, 1, 1), 44100);
  EXPECT_GT(presence, 3.0);
  EXPECT_LT(presence, 3.6);
}

TEST(Loudness, WindowsAreATenthOfASecond) {
  const int rate = 44100;
  // A tone of half a window fills half of the loudest window: 3 dB down.
  EXPECT_NEAR(LoudnessOf(Sine(rate, 997, 1, 0.05), rate), -3.01, 0.15);
  EXPECT_NEAR(LoudnessOf(Sine(rate, 997, 1, 0.1), rate), 0.0, 0.15);
  // Shorter than a window, it is still measured.
  EXPECT_EQ(WindowLevels({Sine(rate, 997, 1, 0.02)}, rate).size(), 1u);
  // One window, then one every 10 ms.
  EXPECT_EQ(WindowLevels({Sine(rate, 997, 1, 0.5)}, rate).size(), 41u);
  EXPECT_LE(LoudnessOf(std::vector<float>(rate, 0.0f), rate), -100);
}

TEST(Loudness, BandPassKeepsItsBandAndDropsTheRest) {
  const int rate = 44100;
  auto band = [&](double hz) {
    const std::vector<float> tone = Sine(rate, hz, 1, 0.5);
    return Loudest(WindowLevels({Filtered(tone, BandPass(rate, 2000, 5000))}, rate)) -
           Loudest(WindowLevels({tone}, rate));
  };
  EXPECT_NEAR(band(3000), 0.0, 0.5);
  EXPECT_LT(band(500), -40);
  EXPECT_LT(band(10000), -20);
}

TEST(Loudness, LevelsOfWholePiecesAndPeaks) {
  EXPECT_NEAR(PowerMean({-10, -10, -10}), -10, 1e-9);
  EXPECT_NEAR(PowerMean({0, -200}), -3.01, 0.01);
  EXPECT_EQ(Percentile({-30, -10, -20, -40, -50}, 0.5), -30);
  EXPECT_EQ(Percentile({-30, -10, -20, -40, -50}, 1.0), -10);
  EXPECT_EQ(Percentile({-30, -10, -20, -40, -50}, 0.0), -50);
  EXPECT_NEAR(Dbfs(0.5), -6.02, 0.01);
  EXPECT_NEAR(Dbfs(1.0), 0.0, 1e-9);
}

TEST(Loudness, TheOctaveCentroidFindsWhereTheEnergyLies) {
  const int rate = 44100;
  struct Case {
    double Hz, Centroid;
  };
  // A tone on a band's centre stands there; one between two centres, halfway on the octave scale.
  for (const Case& c : {Case{1000, 1000}, Case{250, 250}, Case{4000, 4000}, Case{1414, 1414}}) {
    EXPECT_NEAR(OctaveCentroid(Sine(rate, c.Hz, 0.5, 0.3), rate) / c.Centroid, 1.0, 0.03) << c.Hz;
  }
  // Two equal tones three octaves apart: the centroid lies between them.
  std::vector<float> both = Sine(rate, 250, 0.4, 0.3);
  const std::vector<float> high = Sine(rate, 2000, 0.4, 0.3);
  for (size_t i = 0; i < both.size(); ++i) both[i] += high[i];
  EXPECT_NEAR(OctaveCentroid(both, rate) / 707, 1.0, 0.03);
}

std::vector<float> WhiteNoise(size_t count) {
  std::vector<float> out(count);
  uint32_t state = 0x2545F491u;
  for (float& v : out) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    v = static_cast<float>(state / 2147483648.0 - 1.0) * 0.5f;
  }
  return out;
}

std::vector<float> Sum(std::vector<float> a, const std::vector<float>& b) {
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) a[i] += b[i];
  return a;
}

TEST(Spectrum, FindsWhereThePowerLies) {
  const int rate = 44100;
  const Spectrum tone = MeanSpectrum(FrameSpectra(Sine(rate, 1000, 0.5, 0.5), rate, 4096));
  EXPECT_NEAR(tone.BinHz, 10.77, 0.01);
  EXPECT_GT(BandPower(tone, 950, 1050) / BandPower(tone, 0, rate / 2.0), 0.99);
  // Two equal tones: half the power below a split between them, none below one under both.
  const Spectrum pair =
      MeanSpectrum(FrameSpectra(Sum(Sine(rate, 50, 0.3, 1), Sine(rate, 1000, 0.3, 1)), rate, 4096));
  EXPECT_NEAR(ShareBelow(pair, 80, 0, rate / 2.0), 0.5, 0.02);
  EXPECT_LT(ShareBelow(pair, 30, 0, rate / 2.0), 0.01);
  EXPECT_NEAR(ShareBelow(pair, 2000, 0, rate / 2.0), 1.0, 0.01);
  // A sound shorter than a frame still gives one frame.
  EXPECT_EQ(FrameSpectra(Sine(rate, 1000, 0.5, 0.01), rate, 1024).size(), 1u);
  EXPECT_EQ(FrameSpectra(Sine(rate, 1000, 0.5, 0.1), rate, 1024).size(), 7u);
}

TEST(Spectrum, FlatnessTellsNoiseFromTones) {
  const int rate = 44100;
  struct Case {
    const char* What;
    std::vector<float> Sound;
    double Low, High;  // the bounds of the flatness of one frame
  };
  const Case cases[] = {
      {"white noise", WhiteNoise(1024), 0.4, 0.7},
      {"a steady tone", Sine(rate, 1000, 0.5, 0.03), 0.0, 0.001},
      {"a tone over faint noise", Sum(Sine(rate, 1000, 0.5, 0.03), WhiteNoise(1400)), 0.01, 0.3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const double flatness = Flatness(FrameSpectra(c.Sound, rate, 1024).front(), 200, 8000);
    EXPECT_GE(flatness, c.Low);
    EXPECT_LE(flatness, c.High);
  }
  // Averaged over many frames, noise is nearly flat.
  EXPECT_GT(Flatness(MeanSpectrum(FrameSpectra(WhiteNoise(rate), rate, 1024)), 200, 8000), 0.9);
}

TEST(Correlation, TellsMonoFromWideStereo) {
  const int rate = 44100;
  const std::vector<float> sine = Sine(rate, 440, 0.5, 0.5);
  std::vector<float> inverted = sine;
  std::vector<float> cosine(sine.size());
  for (float& v : inverted) v = -v;
  for (size_t i = 0; i < cosine.size(); ++i) {
    cosine[i] = static_cast<float>(0.5 * std::cos(2 * 3.14159265358979 * 440 * double(i) / rate));
  }
  EXPECT_NEAR(Correlation(sine, sine), 1.0, 1e-9);
  EXPECT_NEAR(Correlation(sine, inverted), -1.0, 1e-9);
  EXPECT_NEAR(Correlation(sine, cosine), 0.0, 0.01);
  // A tone in the middle (power 0.125) and noise on the left alone (power 1/12): the square root
  // of the shared part's share of the left's power.
  const std::vector<float> noise = WhiteNoise(sine.size());
  EXPECT_NEAR(Correlation(Sum(sine, noise), sine), std::sqrt(0.125 / (0.125 + 1.0 / 12)), 0.02);
  EXPECT_EQ(Correlation(sine, std::vector<float>(sine.size(), 0.0f)), 0.0);
}

// Music holding 30000 on the left and -30000 on the right for eight frames.
const std::vector<int16_t> kMusic = [] {
  std::vector<int16_t> m;
  for (int i = 0; i < 8; ++i) m.insert(m.end(), {30000, -30000});
  return m;
}();

TEST(Mixing, CountsTheSamplesThatLeaveSixteenBits) {
  const std::vector<int16_t> small = {2000};
  const std::vector<int16_t> more = {1000};
  const std::vector<int16_t> up = {5000};
  const std::vector<int16_t> down = {-5000};
  struct Case {
    const char* What;
    std::vector<Started> Effects;
    size_t Clipped;
    int32_t Peak;
  };
  const Case cases[] = {
      {"music alone", {}, 0, 30000},
      {"room to spare", {{&small, 0}}, 0, 32000},
      {"two effects over the top", {{&small, 0}, {&more, 0}}, 1, 33000},
      // The mixer clamps each addition: a loud effect clips even if the next one would bring the
      // sum back.
      {"clipped on the way", {{&up, 0}, {&down, 0}}, 1, 35000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const MixCheck check = MixOverMusic(kMusic, 0, c.Effects, {0});
    EXPECT_EQ(check.Clipped, c.Clipped);
    EXPECT_EQ(check.Peak, c.Peak);
  }
}

TEST(Mixing, EffectsStartAtTheirFramesAndTheMusicGoesRound) {
  const std::vector<int16_t> loud = {4000, 4000};
  // Started at frame 2: frames 0 and 1 hold the music alone.
  EXPECT_EQ(MixOverMusic(kMusic, 0, {{&loud, 2}}, {0, 1}).Clipped, 0u);
  EXPECT_EQ(MixOverMusic(kMusic, 0, {{&loud, 2}}, {2, 3, 4}).Clipped, 2u);
  // From the music's last frame, the next is its first.
  std::vector<int16_t> music(16, 0);
  music[0] = 32000;
  EXPECT_EQ(MixOverMusic(music, 7, {{&loud, 0}}, {0, 1}).Clipped, 1u);
  EXPECT_EQ(PartialSumPeaks({{&loud, 1}, {&loud, 2}}, 4),
            (std::vector<int32_t>{0, 4000, 8000, 4000}));
}

}  // namespace
}  // namespace cirrolux::test
