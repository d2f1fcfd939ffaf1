// Settings files the game may meet: one it cannot read, too short, too long, Boolean bytes of 0, 1
// and 255, timer intervals of 0. The game either ends with the "Application Error" box or starts
// as the first 8 bytes say: full screen or windowed, with or without music, moving or still.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/faults/fault_support.h"

namespace cirrolux::test {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// Starts the game as root without the power to read files that deny it: root reads anything.
const std::vector<std::string> kWithoutReadOverride = {"/usr/bin/setpriv",
                                                       "--bounding-set",
                                                       "-dac_override,-dac_read_search",
                                                       "--inh-caps",
                                                       "-dac_override,-dac_read_search",
                                                       "--"};

bool CanDropReadOverride() {
  std::vector<std::string> args(kWithoutReadOverride.begin() + 1, kWithoutReadOverride.end());
  args.push_back("/bin/true");
  return std::filesystem::exists(kWithoutReadOverride[0]) &&
         RunProcess(kWithoutReadOverride[0], args).ExitCode == 0;
}

std::string Record(int gameTime, int fullScreen, int exclusive, int recoil, int motion, int music) {
  return {static_cast<char>(gameTime), static_cast<char>(fullScreen), static_cast<char>(exclusive),
          static_cast<char>(recoil),   static_cast<char>(motion),     static_cast<char>(music),
          static_cast<char>(0x44),     static_cast<char>(0xAC)};
}

std::function<void(const std::string&)> SettingsFile(const std::string& bytes,
                                                     bool readable = true) {
  return [bytes, readable](const std::string& folder) {
    const std::string path = folder + "/config.dat";
    std::ofstream(path, std::ios::binary) << bytes;
    if (!readable) std::filesystem::permissions(path, std::filesystem::perms::none);
  };
}

enum class Outcome { ApplicationError, Starts };

struct Case {
  const char* Name;
  std::function<void(const std::string& folder)> Prepare;
  Outcome Expected;
  bool FullScreen = false;
  bool Music = false;
  bool Moving = false;
  bool Unreadable = false;  // needs the game started without the read override
};

TEST(SettingsFaults, TheGameStartsAsTheFirstEightBytesSayOrEndsWithApplicationError) {
  const std::string tail(4088, static_cast<char>(0xFF));
  const Case cases[] = {
      {"a folder in its place: the defaults",
       [](const std::string& folder) { std::filesystem::create_directory(folder + "/config.dat"); },
       Outcome::Starts, true, true, true},
      {"unreadable", SettingsFile(Record(180, 1, 1, 40, 40, 1), false), Outcome::ApplicationError,
       false, false, false, true},
      {"empty", SettingsFile(""), Outcome::ApplicationError},
      {"4096 bytes, windowed and silent", SettingsFile(Record(180, 0, 1, 40, 40, 0) + tail),
       Outcome::Starts, false, false, true},
      {"Booleans 255, intervals 0", SettingsFile(Record(180, 255, 255, 0, 0, 255)), Outcome::Starts,
       true, true, false},
      {"Booleans 0, intervals 0", SettingsFile(Record(180, 0, 0, 0, 0, 0)), Outcome::Starts, false,
       false, false},
      {"Booleans 1, 9 bytes", SettingsFile(Record(180, 1, 1, 40, 40, 1) + '\0'), Outcome::Starts,
       true, true, true},
  };
  const bool canDrop = CanDropReadOverride();
  XServer x(1024, 768, true);  // a window manager, so that full screen takes the screen
  TempFolder capture;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    if (c.Unreadable && !canDrop) {
      std::printf("skipped %s: cannot start the game without the read override\n", c.Name);
      continue;
    }
    const std::string audio = capture.File(std::string(c.Name) + ".raw");
    GameUnderTest game(
        x, GameSetup{.Env = DiskAudio(audio),
                     .Prepare = c.Prepare,
                     .Launcher = c.Unreadable ? kWithoutReadOverride : std::vector<std::string>{}});
    if (c.Expected == Outcome::ApplicationError) {
      ASSERT_TRUE(x.WaitForWindow(kApplicationErrorCaption, seconds(30)).has_value())
          << game.Process().Err();
      EXPECT_TRUE(x.WindowsNamed(MainCaption()).empty()) << "a main window was made";
      EXPECT_TRUE(CloseMessageBox(x, kApplicationErrorCaption, seconds(5)));
      EXPECT_EQ(game.WaitForExit(milliseconds(20000)), 1) << game.Process().Err();
      continue;
    }
    const std::string window = game.WaitForMainWindow();
    EXPECT_TRUE(WaitForWidth(x, window, c.FullScreen ? 1024 : 800));
    // A second of the title, where only the music sounds.
    const auto title = WaitForAudio(audio, kAudioBytesPerSecond, seconds(20));
    ASSERT_TRUE(title.has_value());
    EXPECT_EQ(Peak(*title) > 0, c.Music);
    // The title moves with every motion tick, and stands still without them.
    game.MoveTo(400, 300);
    const Picture first = game.Screenshot();
    Sleep(milliseconds(500));
    const Picture later = game.Screenshot();
    EXPECT_EQ(DifferingPixels(first, later, 0, 0, 800, 600) > 0, c.Moving);
    game.Key("space");
    game.Key("Escape");
    EXPECT_EQ(game.WaitForExit(milliseconds(20000)), 0) << game.Process().Err();
  }
}

}  // namespace
}  // namespace cirrolux::test
