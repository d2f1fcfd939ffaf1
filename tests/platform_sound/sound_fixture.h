#pragma once
// What the sound tests share: a temporary game folder, sounds of known shape, and the choice of
// SDL's audio driver (dummy: paced like a real device, no output; disk: the mix written to a file).
#include <gtest/gtest.h>

#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "platform/catalogue.h"
#include "platform/formats/list_files.h"
#include "platform/formats/wav.h"
#include "tests/platform_sound/test_tune.h"
#include "tests/support/process.h"

namespace cirrolux::test {

// A sound that holds one value on each side: easy to find again in a mix.
inline PcmSound SteadySound(uint32_t rate, double seconds, int16_t left, int16_t right) {
  PcmSound sound;
  sound.SampleRate = rate;
  sound.Channels = 2;
  const size_t frames = static_cast<size_t>(rate * seconds);
  for (size_t i = 0; i < frames; ++i) {
    sound.Samples.push_back(left);
    sound.Samples.push_back(right);
  }
  return sound;
}

// The lists made here hold a few sounds, not the game's 14: loaded without the game's catalogue.
inline constexpr std::span<const WaveUse> kAnyList{};

inline std::vector<uint8_t> WaveListOf(const std::vector<PcmSound>& sounds) {
  std::vector<WaveListItem> items;
  items.reserve(sounds.size());
  for (const PcmSound& sound : sounds) items.push_back(WaveListItem{WriteWav(sound)});
  return SerializeWaveList(items);
}

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override { UseAudioDriver("dummy"); }

  // Read when the device opens, so it applies to the next OpenSound.
  static void UseAudioDriver(const std::string& driver) {
    ::setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
  }

  std::string WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) const {
    folder_.Write(name, std::string(bytes.begin(), bytes.end()));
    return folder_.File(name);
  }

  std::string WriteWaveList(const std::vector<PcmSound>& sounds) const {
    return WriteFile("data.dxw", WaveListOf(sounds));
  }

  std::string WriteTune(const TestTune& tune) const {
    return WriteFile("music.xm", WriteTestTune(tune));
  }

  TempFolder folder_;
};

}  // namespace cirrolux::test
