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

constexpr char kStartupCaption[] = "Vardek's Game Engine 2.0: Chyba spuštění...";

struct SignalCase {
  const char* name;
  GameSetup setup;
  // Brings the game into the state the signal meets, with `box` up when it is not empty.
  std::function<void(const XServer& x, GameUnderTest& game)> reach;
  std::string box;
  int signal;
  int exitCode;  // what the game ends with in that state after OK, or after Esc
};

void Nothing(const XServer&, GameUnderTest&) {}

void InPlay(const XServer&, GameUnderTest& game) {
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

std::function<void(const std::string&)> WriteFile(const char* name, std::string bytes) {
  return [=](const std::string& folder) { std::ofstream(folder + "/" + name) << bytes; };
}

TEST(SignalFaults, ATerminationSignalEndsTheGameInEveryStateWithThatStatesExitCode) {
  const SignalCase cases[] = {
      {"start-up message, SIGTERM", {.config = WindowedConfig(), .without = "music.xm"}, Nothing,
       kStartupCaption, SIGTERM, 0},
      {"settings file that cannot be read, SIGINT",
       {.prepare = WriteFile("config.dat", "")}, Nothing, kApplicationErrorCaption, SIGINT, 1},
      {"damaged image list, SIGHUP",
       {.config = WindowedConfig(), .prepare = WriteFile("data.dxg", "CXIL")}, Nothing,
       kErrorBoxCaption, SIGHUP, 1},
      {"error box in play, SIGTERM", {.config = WindowedConfig()}, ErrorBoxInPlay,
       kErrorBoxCaption, SIGTERM, 0},
      {"error box in play, SIGINT", {.config = WindowedConfig()}, ErrorBoxInPlay,
       kErrorBoxCaption, SIGINT, 0},
      {"error box in play, SIGHUP", {.config = WindowedConfig()}, ErrorBoxInPlay,
       kErrorBoxCaption, SIGHUP, 0},
      {"title screen, SIGHUP", {.config = WindowedConfig()},
       [](const XServer&, GameUnderTest& game) { game.WaitForMainWindow(); }, "", SIGHUP, 0},
      {"play, SIGTERM", {.config = WindowedConfig()}, InPlay, "", SIGTERM, 0},
  };
  XServer x;
  for (const SignalCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder base;
    GameSetup setup = c.setup;
    setup.folder = base.File("game");
    std::filesystem::create_directory(setup.folder);
    GameUnderTest game(x, setup);
    c.reach(x, game);
    if (!c.box.empty()) {
      ASSERT_TRUE(x.WaitForWindow(c.box, seconds(60)).has_value()) << game.Process().Err();
    }
    const bool folderKept = std::filesystem::exists(setup.folder);
    const auto before = folderKept ? FolderContents(setup.folder) : decltype(FolderContents("")){};

    ASSERT_EQ(::kill(game.Process().Pid(), c.signal), 0);
    EXPECT_EQ(game.WaitForExit(milliseconds(10000)), c.exitCode) << game.Process().Err();
    if (!c.box.empty()) {
      EXPECT_TRUE(x.WindowsNamed(c.box).empty()) << "the box stayed";
    }
    if (folderKept) {
      EXPECT_TRUE(FolderContents(setup.folder) == before) << "a file was left";
    }
  }
}

}  // namespace
}  // namespace cirrolux::test
