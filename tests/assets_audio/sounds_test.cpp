// The wave list as the build writes it: one clean 16-bit sound for every wave index of the
// catalogue, starting and ending at zero, never clipping, each its own sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "platform/catalogue.h"
#include "platform/formats/list_files.h"
#include "platform/formats/wav.h"
#include "tests/assets_audio/asset_tool.h"
#include "tests/assets_audio/loudness.h"
#include "tests/assets_audio/module_probe.h"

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
  static const std::vector<uint8_t> kBytes = RunTool();
  return kBytes;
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

// The root mean square of samples [from, to) in dB below full scale.
double RmsDbfs(const std::vector<int16_t>& samples, size_t from, size_t to) {
  return 10 * std::log10(Energy(samples, from, to) / double(to - from) / (32768.0 * 32768.0));
}

TEST(Sounds, TheShotBurstsAtOnceAndRingsOnIntoItsEcho) {
  const PcmSound shot = Waves().at(wave::Shot);
  const std::vector<int16_t>& s = shot.Samples;
  const size_t ms = shot.SampleRate / 1000 * shot.Channels;
  EXPECT_LT(s.size(), 800 * ms);
  EXPECT_GT(s.size(), 600 * ms);
  // An instant attack: the loudest moment comes within the first ten milliseconds.
  EXPECT_EQ(Peak(s, 0, 10 * ms), Peak(s, 0, s.size()));
  // The burst is over within a quarter second, but its tail and the echo from the hills carry
  // on loud enough to be heard over the music, well under the burst itself.
  const double burst = RmsDbfs(s, 0, 50 * ms);
  const double tail = RmsDbfs(s, 250 * ms, 600 * ms);
  std::printf("shot: first 50 ms %.1f dBFS RMS, 0.25 to 0.6 s %.1f dBFS RMS\n", burst, tail);
  EXPECT_GE(tail, -28.0);
  EXPECT_LE(tail, burst - 10);
}

TEST(Sounds, NoTwoWavesAreTheSameSound) {
  // A sound given two indices, or a louder copy of another, correlates almost fully with it.
  const std::vector<PcmSound> waves = Waves();
  for (size_t a = 0; a < waves.size(); ++a) {
    for (size_t b = a + 1; b < waves.size(); ++b) {
      const auto& x = waves[a].Samples;
      const auto& y = waves[b].Samples;
      const size_t n = std::min(x.size(), y.size());
      double xy = 0;
      double xx = 0;
      double yy = 0;
      for (size_t i = 0; i < n; ++i) {
        xy += double(x[i]) * y[i];
        xx += double(x[i]) * x[i];
        yy += double(y[i]) * y[i];
      }
      EXPECT_LT(std::abs(xy) / std::sqrt(xx * yy + 1.0), 0.9) << a << " and " << b;
    }
  }
}

std::vector<float> Mono(const PcmSound& sound) { return test::FromPcm16(sound.Samples); }

// The loudest 100 ms of a wave as the mixer plays it, on both channels.
double Loudness(const PcmSound& sound) {
  return test::Loudest(test::WindowLoudness(test::BothChannels(Mono(sound)), 44100));
}

// The loudest 100 ms of a wave by its plain level (RMS, unweighted), in dB.
double Level(const PcmSound& sound) {
  return test::Loudest(test::WindowLevels(test::BothChannels(Mono(sound)), 44100));
}

// The loudest 100 ms of a wave within a band of frequencies, in dB.
double BandLevel(const PcmSound& sound, double low, double high) {
  return test::Loudest(test::WindowLevels(
      test::BothChannels(test::Filtered(Mono(sound), test::BandPass(44100, low, high))), 44100));
}

// The levels of the wave list, as docs/assets-audio.md lists them: the peak in dB below full scale
// and the loudness of the loudest 100 ms (K-weighted, each sound on both channels, LUFS). The
// effects of play leave each other room; the ambience sits at -20, well under them.
TEST(Sounds, EachWaveSitsAtItsLevel) {
  struct Level {
    int Wave;
    double Peak, Loudness, Tolerance;
  };
  const Level table[] = {
      {wave::Shot, -6.0, -11.7, 1},
      {wave::Reload, -5.0, -14.6, 1},
      {wave::Empty, -5.5, -12.8, 1},
      {wave::FirstAmbience + 0, -17.6, -20.0, 2},  // birdsong
      {wave::FirstAmbience + 1, -12.4, -20.0, 2},  // wind
      {wave::FirstAmbience + 2, -20.0, -20.5, 2},  // cuckoo
      {wave::FirstAmbience + 3, -13.5, -20.8, 2},  // cow
      {wave::FirstAmbience + 4, -10.2, -20.0, 2},  // woodpecker
      {wave::CountdownTick, -9.0, -15.1, 1},
      {wave::Screenshot, -6.2, -13.5, 1},
      {wave::BonusHit, -10.0, -12.3, 1},
      {wave::TargetHit, -9.0, -15.2, 1},
      {wave::TimeUp, -10.0, -13.0, 1},
      {wave::Cue, -10.0, -14.5, 1},
  };
  const std::vector<PcmSound> waves = Waves();
  ASSERT_EQ(std::size(table), waves.size());
  for (const Level& l : table) {
    const PcmSound& sound = waves.at(size_t(l.Wave));
    const double peak = test::Dbfs(Peak(sound.Samples, 0, sound.Samples.size()) / 32768.0);
    const double loudness = Loudness(sound);
    std::printf("wave %2d: peak %6.2f dBFS, loudness %6.2f\n", l.Wave, peak, loudness);
    EXPECT_NEAR(peak, l.Peak, 0.5) << "wave " << l.Wave;
    EXPECT_NEAR(loudness, l.Loudness, l.Tolerance) << "wave " << l.Wave;
  }
}

TEST(Sounds, TheShotHasBodyAndALateEcho) {
  const PcmSound shot = Waves().at(wave::Shot);
  // Body in the low middle, which small speakers still play: 100 to 300 Hz within 6 dB of the
  // whole sound, not a click over a thump too deep for them.
  EXPECT_GT(BandLevel(shot, 100, 300), Level(shot) - 6);
  // The echo comes back from the hills after a quarter second: quiet, but a return of its own,
  // louder than the moment before it.
  const std::vector<int16_t>& s = shot.Samples;
  const size_t ms = 44;
  const double first = Energy(s, 0, 50 * ms) / 50;
  const double before = Energy(s, 230 * ms, 260 * ms) / 30;
  const double echo = Energy(s, 270 * ms, 300 * ms) / 30;
  EXPECT_GT(echo, 4 * before);
  EXPECT_LT(echo, first / 10);
}

constexpr int kAmbience[] = {wave::FirstAmbience + 0, wave::FirstAmbience + 1,
                             wave::FirstAmbience + 2, wave::FirstAmbience + 3,
                             wave::FirstAmbience + 4};

// The empty magazine and the shutter answer the player: each stands well over every sound of the
// countryside that may be playing, and the click's snap over the birdsong in the band it shares
// with it, so a singing bird cannot hide it. The click, the one answer to a shot that cannot be
// fired, stands over them by plain level too (the loudest 100 ms of each, unweighted), so that no
// loud moment of the ambience, a woodpecker's roll or a cow's low moo, can cover it.
TEST(Sounds, TheCuesStandOverEveryAmbience) {
  const std::vector<PcmSound> waves = Waves();
  for (const int cue : {wave::Empty, wave::Screenshot}) {
    const PcmSound& sound = waves.at(size_t(cue));
    for (const int ambience : kAmbience) {
      const PcmSound& under = waves.at(size_t(ambience));
      const double over = Loudness(sound) - Loudness(under);
      const double overLevel = Level(sound) - Level(under);
      std::printf("wave %d over ambience %d: %.1f LU, %.1f dB\n", cue, ambience, over, overLevel);
      EXPECT_GE(over, 5.0) << "wave " << cue << " over ambience " << ambience;
      if (cue == wave::Empty) {
        EXPECT_GE(overLevel, 5.0) << "over ambience " << ambience;
      }
    }
  }
  const PcmSound& empty = waves.at(wave::Empty);
  EXPECT_GE(Loudness(empty), -15.0);
  const double snap = BandLevel(empty, 2000, 5000);
  const double birds = BandLevel(waves.at(wave::FirstAmbience + 0), 2000, 5000);
  const double thunk = BandLevel(empty, 80, 300);
  std::printf("empty: snap %.1f dB, thunk %.1f dB, birdsong at 2-5 kHz %.1f dB\n", snap, thunk,
              birds);
  EXPECT_GE(snap - birds, 5.0);
  // A low thunk under the snap: heard, but the snap leads.
  EXPECT_GE(thunk, snap - 12);
  EXPECT_LE(thunk, snap);
}

TEST(Sounds, NoAmbiencePeaksOverTheShot) {
  const std::vector<PcmSound> waves = Waves();
  const int shot = Peak(waves.at(wave::Shot).Samples, 0, waves.at(wave::Shot).Samples.size());
  for (const int ambience : kAmbience) {
    const std::vector<int16_t>& s = waves.at(size_t(ambience)).Samples;
    EXPECT_LT(Peak(s, 0, s.size()), shot) << "ambience " << ambience;
  }
}

// Small speakers play little under 80 Hz: the crash keeps most of its power above that.
TEST(Sounds, TheBonusHitIsHeardOnSmallSpeakers) {
  const test::Spectrum spectrum =
      test::MeanSpectrum(test::FrameSpectra(Mono(Waves().at(wave::BonusHit)), 44100, 4096));
  const double low = test::ShareBelow(spectrum, 80, 0, 22050);
  std::printf("bonus hit: %.0f %% of its power under 80 Hz\n", 100 * low);
  EXPECT_LE(low, 0.35);
}

// The bird's squawk is a rough, noisy cry shaped by formants, like a voice, not a whistle: in
// its loud moments its spectrum is far from a pure tone's, and averaged over them it has at
// least two resonant peaks with a dip between.
TEST(Sounds, TheTargetHitIsASquawkNotAWhistle) {
  const std::vector<float> hit = Mono(Waves().at(wave::TargetHit));
  const std::vector<test::Spectrum> frames = test::FrameSpectra(hit, 44100, 1024);
  double loudest = 0;
  for (const test::Spectrum& f : frames) loudest = std::max(loudest, test::BandPower(f, 0, 22050));
  std::vector<test::Spectrum> loud;
  std::vector<double> flatness;
  for (const test::Spectrum& f : frames) {
    if (test::BandPower(f, 0, 22050) < loudest / 10) continue;
    loud.push_back(f);
    flatness.push_back(test::Flatness(f, 200, 8000));
  }
  ASSERT_GE(loud.size(), 3u);
  std::sort(flatness.begin(), flatness.end());
  const double median = flatness[flatness.size() / 2];

  // Third-octave levels from 400 Hz to 8 kHz of the loud moments.
  const test::Spectrum mean = test::MeanSpectrum(loud);
  std::vector<double> bands;
  for (double low = 400; low < 8000; low *= std::cbrt(2.0)) {
    bands.push_back(10 * std::log10(test::BandPower(mean, low, low * std::cbrt(2.0)) + 1e-20));
  }
  // Peaks: bands over both neighbours; two count as formants when an octave or more apart with
  // a dip of 3 dB or more under the lower of them between.
  std::vector<size_t> peaks;
  for (size_t i = 1; i + 1 < bands.size(); ++i) {
    if (bands[i] > bands[i - 1] && bands[i] >= bands[i + 1]) peaks.push_back(i);
  }
  bool formants = false;
  for (size_t a = 0; a < peaks.size(); ++a) {
    for (size_t b = a + 1; b < peaks.size(); ++b) {
      if (peaks[b] - peaks[a] < 3) continue;
      const double dip =
          *std::min_element(bands.begin() + long(peaks[a]), bands.begin() + long(peaks[b]));
      if (std::min(bands[peaks[a]], bands[peaks[b]]) - dip >= 3) formants = true;
    }
  }
  std::printf("target hit: median flatness %.4f over %zu frames, %zu peaks\n", median, loud.size(),
              peaks.size());
  EXPECT_GE(median, 0.05);
  EXPECT_TRUE(formants);
}

TEST(Sounds, TheCuckooCallsInTheKeyOfTheMusic) {
  const std::vector<float> call = Mono(Waves().at(wave::FirstAmbience + 2));
  // The pitch of every 40 ms where the bird sings out, sorted into its two notes.
  const size_t window = 44100 / 25;
  double loudest = 0;
  for (size_t at = 0; at + window <= call.size(); at += window) {
    loudest = std::max(loudest, test::Rms(call, at, window));
  }
  std::vector<double> pitches;
  for (size_t at = 0; at + window <= call.size(); at += window) {
    if (test::Rms(call, at, window) < loudest / 2) continue;
    pitches.push_back(test::MeasurePitch(
        std::vector<float>(call.begin() + long(at), call.begin() + long(at + window)), 44100));
  }
  ASSERT_GE(pitches.size(), 4u);
  const double split = std::sqrt(*std::min_element(pitches.begin(), pitches.end()) *
                                 *std::max_element(pitches.begin(), pitches.end()));
  std::vector<double> high;
  std::vector<double> low;
  for (double p : pitches) (p > split ? high : low).push_back(p);
  ASSERT_FALSE(high.empty());
  ASSERT_FALSE(low.empty());
  std::sort(high.begin(), high.end());
  std::sort(low.begin(), low.end());
  // Semitones above C of each note's middle pitch: each on a step of the C major scale.
  auto semitones = [](double hz) { return 12 * std::log2(hz / 261.6256); };
  const double notes[] = {semitones(high[high.size() / 2]), semitones(low[low.size() / 2])};
  for (double n : notes) {
    const double nearest = std::round(n);
    const int step = ((int(nearest) % 12) + 12) % 12;
    EXPECT_LT(std::abs(n - nearest) * 100, 25) << "cents off at " << n << " semitones";
    EXPECT_TRUE(step == 0 || step == 2 || step == 4 || step == 5 || step == 7 || step == 9 ||
                step == 11)
        << "not in C major: " << n << " semitones";
  }
  // A cuckoo falls by a third.
  EXPECT_GE(notes[0] - notes[1], 2.5);
  EXPECT_LE(notes[0] - notes[1], 4.5);
}

TEST(Sounds, TheCountdownTickIsNotTheWoodpecker) {
  // Both are short knocks; the tick's energy lies at least an octave above the woodpecker's.
  const std::vector<PcmSound> waves = Waves();
  const double tick = test::OctaveCentroid(Mono(waves.at(wave::CountdownTick)), 44100);
  const double woodpecker = test::OctaveCentroid(Mono(waves.at(wave::FirstAmbience + 4)), 44100);
  std::printf("tick around %.0f Hz, woodpecker around %.0f Hz\n", tick, woodpecker);
  EXPECT_GE(tick / woodpecker, 2.0);
}

}  // namespace
}  // namespace cirrolux
