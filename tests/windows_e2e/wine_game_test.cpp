// The Windows game folder's cirrolux.exe under wine, in a real X server, driven by xdotool like a
// player as the Linux game is: the splash, the title, a shot, a screenshot, the display switch both
// ways and the exit codes, from a folder with any characters in its name; the start-up message, a
// damaged list, and music that is not silent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/catalogue.h"
#include "tests/e2e/sprites.h"
#include "tests/e2e/x_session.h"

namespace cirrolux::test {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr int kMagazineY = 540;
// wine starts slower than the game itself; a wait ends as soon as the game has done its part.
constexpr auto kShowTimeout = seconds(60);

const std::vector<std::pair<std::string, std::string>>& WineEnvironment() {
  static const std::vector<std::pair<std::string, std::string>> kEnv = {
      {"WINEPREFIX", CIRROLUX_WINEPREFIX}, {"WINEDEBUG", "-all"}};
  return kEnv;
}

const GameBuild& WindowsBuild() {
  static const GameBuild kBuild{
      CIRROLUX_WINDOWS_GAME_DIR,
      {"cirrolux.exe", "libcirrolux-music.dll", "SDL2.dll", "SDL2_mixer.dll", "SDL2_image.dll",
       "data.dxg", "data.dxw", "music.xm"},
      "cirrolux.exe",
      {"/usr/bin/wine"},
      WineEnvironment()};
  return kBuild;
}

class WineGame : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(std::string(CIRROLUX_WINDOWS_GAME_DIR) + "/cirrolux.exe")) {
      GTEST_FAIL() << "no Windows game folder: scripts/windows.sh builds it";
    }
  }
  // wine's server and services outlive the game: they end with the test.
  void TearDown() override {
    ProcessOptions options;
    options.Env = WineEnvironment();
    RunProcess("/usr/bin/wineserver", {"-k"}, options);
  }
};

std::function<bool(const Picture&)> FirstShellShown(const Sprite& shell, bool shown) {
  return [&shell, shown](const Picture& view) {
    return (SpriteMismatches(view, shell, 672, kMagazineY) == 0) == shown;
  };
}

TEST_F(WineGame, SplashTitleShotScreenshotSwitchBothWaysAndEscape) {
  XServer x(1024, 768, true);
  // In a folder whose name no code page holds: the game starts there, reads its settings (the
  // window) and writes its screenshot there.
  const TempFolder temp;
  const std::string folder = temp.File("Jiří Hry Cirrolux \xF0\x9F\x8E\xAF");
  std::filesystem::create_directory(folder);
  GameUnderTest game(
      x, GameSetup{.Config = WindowedConfig(), .Folder = folder, .Build = &WindowsBuild()});
  EXPECT_TRUE(x.WaitForWindow("Cirrolux", kShowTimeout).has_value()) << "no splash";
  const std::string window = game.WaitForMainWindow();
  EXPECT_EQ(x.WindowGeometry(window).Width, 800);
  EXPECT_EQ(x.WindowGeometry(window).Height, 600);

  const Sprite shell = LoadSprite(image::Shell);
  game.MoveTo(400, 120);
  game.Click(1);  // leaves the title
  ASSERT_TRUE(game.WaitForView(FirstShellShown(shell, true), kShowTimeout)) << "no play field";
  game.Click(1);  // one shell spent: the leftmost icon goes
  ASSERT_TRUE(game.WaitForView(FirstShellShown(shell, false), kShowTimeout)) << "no shot";
  // A whole 800 x 600 24-bit picture in the working folder, of the frame with five shells.
  const Picture shot = game.Screenshot();
  EXPECT_GT(SpriteMismatches(shot, shell, 672, kMagazineY), 0);
  EXPECT_EQ(SpriteMismatches(shot, shell, 690, kMagazineY), 0);

  const auto waitForWidth = [&](int width) {
    return WaitUntil([&] { return x.WindowGeometry(window).Width == width; }, kShowTimeout);
  };
  game.Key("alt+Return");
  EXPECT_TRUE(waitForWidth(1024)) << "no full screen";
  game.Key("alt+Return");
  EXPECT_TRUE(waitForWidth(800)) << "no window again";

  game.Key("Escape");
  EXPECT_EQ(game.WaitForExit(milliseconds(60000)), 0) << game.Process().Err();
}

TEST_F(WineGame, AMissingDataFileShowsTheStartupMessage) {
  XServer x;
  GameUnderTest game(
      x, GameSetup{.Config = WindowedConfig(), .Without = "data.dxw", .Build = &WindowsBuild()});
  const auto box = x.WaitForWindow(kStartupErrorCaption, kShowTimeout);
  ASSERT_TRUE(box.has_value()) << game.Process().Err();
  EXPECT_TRUE(x.WindowsNamed(MainCaption()).empty());
  x.XDoTool({"windowfocus", "--sync", *box});
  x.XDoTool({"key", "Return"});
  EXPECT_EQ(game.WaitForExit(milliseconds(60000)), 0) << game.Process().Err();
}

TEST_F(WineGame, ADamagedImageListShowsTheErrorBoxAndEndsWithOne) {
  XServer x;
  // A byte of the first picture changed: the list's checksum no longer fits.
  const auto damage = [](const std::string& folder) {
    std::fstream list(folder + "/data.dxg", std::ios::in | std::ios::out | std::ios::binary);
    list.seekg(200);
    const char byte = static_cast<char>(list.get() ^ 0x40);
    list.seekp(200);
    list.put(byte);
  };
  GameUnderTest game(
      x, GameSetup{.Config = WindowedConfig(), .Prepare = damage, .Build = &WindowsBuild()});
  const auto box = x.WaitForWindow(kErrorBoxCaption, kShowTimeout);
  ASSERT_TRUE(box.has_value()) << game.Process().Err();
  EXPECT_FALSE(x.WaitForWindow(MainCaption(), milliseconds(0)).has_value());
  x.XDoTool({"windowfocus", "--sync", *box});
  x.XDoTool({"key", "Return"});
  EXPECT_EQ(game.WaitForExit(milliseconds(60000)), 1) << game.Process().Err();
}

TEST_F(WineGame, TheMusicPlaysIntoSdlsDiskDriver) {
  XServer x;
  // SDL's disk driver writes what the device plays to a file in the working folder.
  GameUnderTest game(
      x, GameSetup{.Config = WindowedConfig(),
                   .Env = {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", "audio.raw"}},
                   .Build = &WindowsBuild()});
  game.WaitForMainWindow();
  const std::string audio = game.File("audio.raw");
  // Two seconds of 16-bit stereo at 44.1 kHz or more, whatever the device's format.
  EXPECT_TRUE(WaitUntil(
      [&] {
        std::error_code error;
        return std::filesystem::file_size(audio, error) > 2 * 44100 * 4 && !error;
      },
      kShowTimeout));
  game.Key("space");  // leaves the title
  game.Key("Escape");
  EXPECT_EQ(game.WaitForExit(milliseconds(60000)), 0) << game.Process().Err();
  // The first two seconds are of the title, which plays the music and no effect: bytes other than
  // silence there are the music's.
  const std::string title = ReadFile(audio).substr(0, 2 * 44100 * 4);
  const auto loud = std::count_if(title.begin(), title.end(), [](char b) { return b != 0; });
  EXPECT_GT(loud, static_cast<long>(title.size() / 4)) << "silent: " << loud << " bytes not 0";
}

}  // namespace
}  // namespace cirrolux::test
