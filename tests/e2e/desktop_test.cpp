// The game on a desktop as players have them: a full screen that fills the screen with or without
// a window manager, keeps the pointer on the game's screen and stays up when another window takes
// the focus.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/catalogue.h"
#include "tests/e2e/sprites.h"
#include "tests/e2e/x_session.h"

namespace cirrolux::test {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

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

// Whether another client can take the pointer now: xdotool's window picker asks the server for
// it; refused, it ends at once with an error; granted, it waits for a click, which it is given.
bool AnotherClientGetsThePointer(const XServer& x) {
  ProcessOptions options;
  options.Env = {{"DISPLAY", x.Display()}};
  BackgroundProcess picker("/usr/bin/xdotool", {"selectwindow"}, options);
  const bool ended = WaitUntil(
      [&] {
        if (!picker.Running()) return true;
        x.XDoTool({"click", "1"});
        return false;
      },
      seconds(20));
  return ended && picker.Wait(milliseconds(0)) == 0;
}

// In full screen the game holds the pointer, so that on a desktop of several monitors it cannot
// wander off the game's; in the window the pointer is free. Another client's request for the
// pointer shows which: refused while the game holds it.
TEST(Desktop, FullScreenHoldsThePointerAndTheWindowLetsItGo) {
  XServer x;
  GameUnderTest game(x, "");  // no settings: full screen
  game.WaitForMainWindow();
  // Held once the window has the focus.
  EXPECT_TRUE(WaitUntil([&] { return !AnotherClientGetsThePointer(x); }, seconds(20)))
      << "the game does not hold the pointer in full screen";

  game.Key("alt+Return");  // to the window: the pointer is free, once the game has switched
  EXPECT_TRUE(WaitUntil([&] { return AnotherClientGetsThePointer(x); }, seconds(20)))
      << "the game still holds the pointer in the window";

  game.Key("Escape");
  game.Key("Escape");
  EXPECT_EQ(game.WaitForExit(milliseconds(20000)), 0) << game.Process().Err();
}

// How much of the title picture shows on the whole X screen where the view, scaled to the
// screen's height and centred, puts it: the share of its inner pixels (those whose neighbours
// have their colour, so that the scaling cannot blur them) that stand there, give or take a
// little for a filtering renderer.
double TitleShownScaled(const Picture& screen, const Sprite& title) {
  const double scale = screen.Height / 600.0;
  const int left = static_cast<int>((screen.Width - 800 * scale) / 2);
  int inner = 0;
  int shown = 0;
  for (int y = 1; y + 1 < title.Height; y += 5) {
    for (int x = 1; x + 1 < title.Width; x += 5) {
      bool same = title.Opaque(x, y);
      for (int dy = -1; dy <= 1 && same; ++dy) {
        for (int dx = -1; dx <= 1 && same; ++dx) {
          same = title.Opaque(x + dx, y + dy) && title.Pixel(x + dx, y + dy) == title.Pixel(x, y);
        }
      }
      if (!same) continue;
      ++inner;
      const uint32_t want = title.Pixel(x, y);
      const uint32_t got = screen.Pixel(left + static_cast<int>((x + 0.5) * scale),
                                        static_cast<int>((y + 0.5) * scale));
      bool close = true;
      for (int shift = 0; shift < 24; shift += 8) {
        close = close && std::abs(static_cast<int>((want >> shift) & 0xFF) -
                                  static_cast<int>((got >> shift) & 0xFF)) <= 16;
      }
      shown += static_cast<int>(close);
    }
  }
  return inner == 0 ? 0.0 : static_cast<double>(shown) / inner;
}

// With no window manager (a kiosk, an arcade cabinet, a bare X session) nobody gives the
// full-screen window the screen: the game takes it itself, and the whole screen shows the whole
// view, scaled. Before, the window stayed 800 x 600 in the middle and cut the scaled picture.
TEST(Desktop, FullScreenWithoutAWindowManagerFillsTheScreen) {
  XServer x(1024, 768);
  GameUnderTest game(x, "");  // no settings: full screen
  const std::string window = game.WaitForMainWindow();
  const bool filled = WaitUntil(
      [&] {
        const XServer::Geometry g = x.WindowGeometry(window);
        return g.X == 0 && g.Y == 0 && g.Width == 1024 && g.Height == 768;
      },
      seconds(20));
  const XServer::Geometry g = x.WindowGeometry(window);
  EXPECT_TRUE(filled) << g.Width << " x " << g.Height << " at " << g.X << ", " << g.Y;

  // The title picture, scaled by 1.28 from the screen's top left corner.
  const Sprite title = LoadSprite(image::TitlePicture);
  const Picture screen = x.Grab("root", XServer::Geometry{0, 0, 1024, 768, true});
  const double shown = TitleShownScaled(screen, title);
  std::printf("title picture on the whole screen: %.1f%% of its inner pixels\n", shown * 100);
  // The four targets that fly on the title cover a part of the picture; a cut picture shows a
  // fifth of it.
  EXPECT_GE(shown, 0.75);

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
