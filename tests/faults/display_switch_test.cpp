// A hundred switches between window and full screen with the music on: every switch closes and
// reopens the display and the sound device, and the music must start again from its beginning.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "tests/faults/fault_support.h"

namespace cirrolux::test {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr int kSwitches = 100;
// The stretch of music compared after each opening of the sound device: a tenth of a second.
constexpr size_t kComparedSamples = 44100 * 2 / 10;

TEST(DisplaySwitch, AHundredSwitchesRestartTheMusicEachTimeAndEndCleanly) {
  XServer x(1024, 768, true);
  TempFolder capture;
  const std::string audio = capture.File("mixed.raw");
  GameUnderTest game(x, GameSetup{.Config = WindowedConfig(), .Env = DiskAudio(audio)});
  const std::string window = game.WaitForMainWindow();

  // The music as the first opening of the device played it, on the title, where no other sound
  // plays.
  const auto first = WaitForSound(audio, kComparedSamples, seconds(20));
  ASSERT_TRUE(first.has_value()) << "no music at start";
  ASSERT_GT(Peak(*first), 1000);

  // Out of the title and paused: from here on no sound effect mixes with the music.
  game.Key("Pause");
  game.Key("Pause");

  for (int i = 1; i <= kSwitches; ++i) {
    SCOPED_TRACE("switch " + std::to_string(i));
    // The closing device keeps writing into the removed file; the opening one makes a new file.
    std::filesystem::remove(audio);
    game.Key("alt+Return");
    const auto restarted = WaitForSound(audio, kComparedSamples, seconds(20));
    ASSERT_TRUE(restarted.has_value()) << "no music after the switch";
    ASSERT_TRUE(*restarted == *first) << "the music did not start from its beginning";
    if (i % 25 == 0 || i == 1) {
      EXPECT_TRUE(WaitForWidth(x, window, i % 2 == 1 ? 1024 : 800));
    }
  }

  // The music goes on after the last switch: a second of it from its first sound is not silent
  // (on a busy machine the device may write a second of silence before the music is loaded), and
  // the capture keeps growing.
  const auto now = WaitForSound(audio, kAudioBytesPerSecond / sizeof(int16_t), seconds(20));
  ASSERT_TRUE(now.has_value());
  EXPECT_GT(Peak(*now), 1000);
  EXPECT_TRUE(WaitForAudio(audio, 2 * kAudioBytesPerSecond, seconds(20)).has_value());

  game.Key("Escape");
  EXPECT_EQ(game.WaitForExit(milliseconds(30000)), 0) << game.Process().Err();
}

}  // namespace
}  // namespace cirrolux::test
