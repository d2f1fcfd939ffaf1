// The signals that ask a program to end (SIGTERM from a shutdown, SIGHUP from a logout, SIGINT from
// Ctrl+C) end the game in every state: on the title and in play, and while a message box is up,
// where before the game waited for OK. The game ends with the exit code of its state and leaves no
// box on the screen and no stray file behind.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/faults/fault_support.h"

namespace cirrolux::test {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

struct SignalCase {
  const char* Name;
  GameSetup Setup;
  // Brings the game into the state the signal meets, with `box` up when it is not empty.
  std::function<void(const XServer& x, GameUnderTest& game)> Reach;
  std::string Box;
  int Signal;
  int ExitCode;  // what the game ends with in that state after OK, or after Esc
};

void Nothing(const XServer& /*unused*/, GameUnderTest& /*unused*/) {}

void InPlay(const XServer& /*unused*/, GameUnderTest& game) {
  game.WaitForMainWindow();
  game.Key("space");  // leaves the title
}

// The game goes on after this error: a screenshot into a folder that is gone.
void ErrorBoxInPlay(const XServer& x, GameUnderTest& game) {
  const std::string window = game.WaitForMainWindow();
  game.Key("space");
  std::filesystem::remove_all(game.Folder());
  x.XDoTool({"windowfocus", "--sync", window});
  game.Key("F11");
}

std::function<void(const std::string&)> WriteFile(const char* name, const std::string& bytes) {
  return [=](const std::string& folder) { std::ofstream(folder + "/" + name) << bytes; };
}

TEST(SignalFaults, ATerminationSignalEndsTheGameInEveryStateWithThatStatesExitCode) {
  const SignalCase cases[] = {
      {"start-up message, SIGTERM",
       {.Config = WindowedConfig(), .Without = "music.xm"},
       Nothing,
       kStartupErrorCaption,
       SIGTERM,
       0},
      {"settings file that cannot be read, SIGINT",
       {.Prepare = WriteFile("config.dat", "")},
       Nothing,
       kApplicationErrorCaption,
       SIGINT,
       1},
      {"damaged image list, SIGHUP",
       {.Config = WindowedConfig(), .Prepare = WriteFile("data.dxg", "CXIL")},
       Nothing,
       kErrorBoxCaption,
       SIGHUP,
       1},
      {"error box in play, SIGTERM",
       {.Config = WindowedConfig()},
       ErrorBoxInPlay,
       kErrorBoxCaption,
       SIGTERM,
       0},
      {"error box in play, SIGINT",
       {.Config = WindowedConfig()},
       ErrorBoxInPlay,
       kErrorBoxCaption,
       SIGINT,
       0},
      {"error box in play, SIGHUP",
       {.Config = WindowedConfig()},
       ErrorBoxInPlay,
       kErrorBoxCaption,
       SIGHUP,
       0},
      {"title screen, SIGHUP",
       {.Config = WindowedConfig()},
       [](const XServer&, GameUnderTest& game) { game.WaitForMainWindow(); },
       "",
       SIGHUP,
       0},
      {"play, SIGTERM", {.Config = WindowedConfig()}, InPlay, "", SIGTERM, 0},
  };
  XServer x;
  for (const SignalCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TempFolder base;
    GameSetup setup = c.Setup;
    setup.Folder = base.File("game");
    std::filesystem::create_directory(setup.Folder);
    GameUnderTest game(x, setup);
    c.Reach(x, game);
    if (!c.Box.empty()) {
      ASSERT_TRUE(x.WaitForWindow(c.Box, seconds(60)).has_value()) << game.Process().Err();
    }
    const bool folderKept = std::filesystem::exists(setup.Folder);
    const auto before = folderKept ? FolderContents(setup.Folder) : decltype(FolderContents("")){};

    ASSERT_EQ(::kill(game.Process().Pid(), c.Signal), 0);
    EXPECT_EQ(game.WaitForExit(milliseconds(20000)), c.ExitCode) << game.Process().Err();
    if (!c.Box.empty()) {
      EXPECT_TRUE(x.WindowsNamed(c.Box).empty()) << "the box stayed";
    }
    if (folderKept) {
      EXPECT_TRUE(FolderContents(setup.Folder) == before) << "a file was left";
    }
  }
}

}  // namespace
}  // namespace cirrolux::test
