// What the device actually played, captured by SDL's disk audio driver: the music looping past the
// end of its module and a wave mixed over it.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/music_player.h"
#include "platform/sdl/sdl_sound.h"
#include "tests/platform_sound/sound_fixture.h"

namespace cirrolux::test {
namespace {

constexpr int16_t kWaveLevel = 6000;  // the wave holds this on the left and 0 on the right
constexpr double kWaveSeconds = 1.5;  // longer than a pass of the tune, so it meets its tone
constexpr double kLoud = 1000;        // root mean square of the tone, well above
constexpr double kQuiet = 50;         // and of silence, well below

// Interleaved 16-bit stereo at `rate` frames a second.
struct Capture {
  int Rate = 0;
  std::vector<int16_t> Samples;

  size_t Frames() const { return Samples.size() / 2; }
  int Left(size_t frame) const { return Samples[2 * frame]; }
  int Right(size_t frame) const { return Samples[2 * frame + 1]; }
  size_t At(double seconds) const { return static_cast<size_t>(seconds * Rate); }

  // The music is centred, so the right side holds the music alone.
  double MusicLevel(size_t from, size_t to) const {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += double(Right(i)) * Right(i);
    return std::sqrt(sum / double(to - from));
  }
  // The wave is on the left only: left minus right is the wave alone.
  int WaveSample(size_t frame) const { return Left(frame) - Right(frame); }

  std::optional<size_t> FirstFrame(auto&& test) const {
    for (size_t i = 0; i < Frames(); ++i) {
      if (test(i)) return i;
    }
    return std::nullopt;
  }
};

class MixedOutputTest : public SoundTest {
 protected:
  // Plays the test tune (and, when asked, the wave once the music runs) into the disk driver,
  // faster than real time, until `seconds` of sound are captured.
  Capture Record(bool looping, bool wave, double seconds) {
    const std::string output = folder_.File("mix.raw");
    UseAudioDriver("disk");
    ::setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    ::setenv("SDL_DISKAUDIODELAY", "2", 1);  // ms between buffers of about 23 ms

    SdlMusicPlayer player(MusicLibrary::Load(MUSIC_LIBRARY));
    player.SetFilename(WriteTune(tune_));
    SdlSound sound;
    sound.LoadWaveList(WriteWaveList({SteadySound(22050, kWaveSeconds, kWaveLevel, 0)}), kAnyList);
    sound.OpenSound();
    EXPECT_TRUE(sound.IsOpen());
    Capture capture;
    capture.Rate = sound.DeviceRate();
    player.LoadModule();
    player.PlayModule(looping);

    // Counted from here: the device has been writing silence since it opened.
    std::error_code error;
    const uintmax_t startBytes = std::filesystem::file_size(output, error);
    const auto waitFor = [&](double captured) {
      const uintmax_t bytes = startBytes + static_cast<uintmax_t>(captured * capture.Rate) * 4;
      for (int i = 0; i < 30000; ++i) {  // bounded, in case the driver stalls
        if (std::filesystem::file_size(output, error) >= bytes) return;
        SDL_Delay(1);
      }
      ADD_FAILURE() << "the device stopped writing";
    };
    if (wave) {
      waitFor(seconds / 3);
      sound.PlayWave(0);
    }
    waitFor(seconds);
    player.StopModule();
    player.UnloadModule();
    sound.CloseSound();

    const std::string bytes = ReadFile(output);
    capture.Samples.resize(bytes.size() / 2);
    std::memcpy(capture.Samples.data(), bytes.data(), capture.Samples.size() * 2);
    return capture;
  }

  TestTune tune_;
};

TEST_F(MixedOutputTest, MusicRepeatsPastTheEndOfTheModuleOnlyWhenLooping) {
  const double pass = tune_.SecondsPerPass();
  const double tone = tune_.SoundingSeconds();
  constexpr int kPasses = 4;
  for (const bool looping : {true, false}) {
    SCOPED_TRACE(looping ? "looping" : "once");
    const Capture capture = Record(looping, false, (kPasses + 2) * pass);
    const auto start =
        capture.FirstFrame([&](size_t i) { return std::abs(capture.Right(i)) > 500; });
    ASSERT_TRUE(start.has_value()) << "no music in the mix";
    ASSERT_LE(*start + capture.At(kPasses * pass), capture.Frames());

    // Each pass: the tone, then silence, with a margin at each edge for the renderer's ramps.
    const double margin = 0.05;
    for (int p = 0; p < kPasses; ++p) {
      SCOPED_TRACE("pass " + std::to_string(p));
      const size_t begin = *start + capture.At(p * pass);
      const double toneLevel =
          capture.MusicLevel(begin + capture.At(margin), begin + capture.At(tone - margin));
      const double restLevel =
          capture.MusicLevel(begin + capture.At(tone + margin), begin + capture.At(pass - margin));
      if (looping || p == 0) {
        EXPECT_GT(toneLevel, kLoud);
      } else {
        EXPECT_LT(toneLevel, kQuiet);
      }
      EXPECT_LT(restLevel, kQuiet);
    }
  }
}

TEST_F(MixedOutputTest, WaveIsMixedOverTheMusic) {
  const Capture capture = Record(true, true, 3 * tune_.SecondsPerPass() + 2 * kWaveSeconds);
  const auto isWave = [&](size_t i) { return capture.WaveSample(i) > kWaveLevel / 2; };
  const auto begin = capture.FirstFrame(isWave);
  ASSERT_TRUE(begin.has_value()) << "the wave is not in the mix";
  size_t end = *begin;
  while (end < capture.Frames() && isWave(end)) ++end;
  ASSERT_NEAR(double(end - *begin) / capture.Rate, kWaveSeconds, 0.01);

  // Inside the wave: its own level undisturbed, and the music going on at full strength beside it.
  const size_t edge = capture.At(0.01);
  double sum = 0;
  for (size_t i = *begin + edge; i < end - edge; ++i) sum += capture.WaveSample(i);
  EXPECT_NEAR(sum / double(end - *begin - 2 * edge), kWaveLevel, kWaveLevel * 0.02);
  double loudest = 0;
  const size_t window = capture.At(tune_.SoundingSeconds() / 2);
  for (size_t i = *begin; i + window <= end; i += window / 4) {
    loudest = std::max(loudest, capture.MusicLevel(i, i + window));
  }
  EXPECT_GT(loudest, kLoud);
}

}  // namespace
}  // namespace cirrolux::test
