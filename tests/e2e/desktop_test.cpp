// The game on a desktop as players have them: a full screen that keeps the pointer on the game's
// screen and stays up when another window takes the focus.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/e2e/x_session.h"

namespace cirrolux::test {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

struct Point {
  int X = -1, Y = -1;
};

Point PointerPosition(const XServer& x) {
  const ProcessResult where = x.Run("/usr/bin/xdotool", {"getmouselocation", "--shell"});
  Point p;
  std::istringstream lines(where.Out);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("X=", 0) == 0) p.X = std::stoi(line.substr(2));
    if (line.rfind("Y=", 0) == 0) p.Y = std::stoi(line.substr(2));
  }
  return p;
}

// The window's state as the window manager keeps it: "Normal", "Iconic" or "Withdrawn".
std::string WindowState(const XServer& x, const std::string& window) {
  const std::string state = x.Run("/usr/bin/xprop", {"-id", window, "WM_STATE"}).Out;
  const auto at = state.find("window state: ");
  if (at == std::string::npos) return "none";
  std::istringstream word(state.substr(at + 14));
  std::string name;
  word >> name;
  return name;
}

// A desktop wider than the game's screen: without a window manager the full-screen window keeps
// the size of the game's screen, and the rest of the X screen stands in for a second monitor
// beside it. In full screen the pointer cannot leave for it; in the window it can.
TEST(Desktop, FullScreenKeepsThePointerOnTheGamesScreen) {
  XServer x(2048, 768);
  GameUnderTest game(x, "");  // no settings: full screen
  const std::string window = game.WaitForMainWindow();
  const XServer::Geometry screen = x.WindowGeometry(window);
  ASSERT_LT(screen.X + screen.Width, 2000);

  x.XDoTool({"mousemove", "2000", "300"});
  Sleep(milliseconds(200));
  const Point held = PointerPosition(x);
  EXPECT_EQ(held.X, screen.X + screen.Width - 1) << "the pointer stops at the screen's edge";
  EXPECT_EQ(held.Y, 300);

  game.Key("alt+Return");  // to the window: the pointer is free
  Sleep(milliseconds(500));
  x.XDoTool({"mousemove", "2000", "300"});
  Sleep(milliseconds(200));
  EXPECT_EQ(PointerPosition(x).X, 2000);

  game.Key("Escape");
  game.Key("Escape");
  EXPECT_EQ(game.WaitForExit(milliseconds(20000)), 0) << game.Process().Err();
}

// An SDL that minimises a full-screen window when it loses the focus (older releases did by
// default; the environment variable asks for it) must not take the game off its screen when the
// player turns to a window on another monitor.
TEST(Desktop, FullScreenStaysUpWhenAnotherWindowTakesTheFocus) {
  XServer x(1024, 768, true);
  GameUnderTest game(x, "", "", {{"SDL_VIDEO_MINIMIZE_ON_FOCUS_LOSS", "1"}});
  const std::string window = game.WaitForMainWindow();
  EXPECT_EQ(x.WindowGeometry(window).Width, 1024);

  ProcessOptions options;
  options.Env = {{"DISPLAY", x.Display()}};
  BackgroundProcess other("/usr/bin/xmessage", {"-title", "another window", "elsewhere"}, options);
  const auto otherWindow = x.WaitForWindow("another window", seconds(20));
  ASSERT_TRUE(otherWindow.has_value()) << other.Err();
  x.XDoTool({"windowactivate", "--sync", *otherWindow});
  Sleep(milliseconds(1000));

  EXPECT_EQ(WindowState(x, window), "Normal");
  EXPECT_TRUE(x.WindowGeometry(window).Viewable);
  EXPECT_EQ(x.WindowGeometry(window).Width, 1024);
  other.Kill();
  game.Process().Kill();
}

}  // namespace
}  // namespace cirrolux::test
