// The real game in a real X server, driven by xdotool like a player, checked through the
// screenshots it writes, its windows and its exit code.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/catalogue.h"
#include "tests/e2e/sprites.h"
#include "tests/e2e/x_session.h"

namespace cirrolux::test {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr int kMagazineX = 672, kMagazineY = 540, kMagazineWidth = 108, kMagazineHeight = 40;
// Long enough for any machine: a wait for the game ends as soon as the game has done its part.
constexpr auto kShowTimeout = seconds(20);

// Whether the leftmost of the six shells of the magazine is drawn.
std::function<bool(const Picture&)> FirstShellShown(const Sprite& shell, bool shown) {
  return [&shell, shown](const Picture& view) {
    return (SpriteMismatches(view, shell, kMagazineX, kMagazineY) == 0) == shown;
  };
}

// Whether a panel is drawn at its place.
std::function<bool(const Picture&)> PanelShown(const Sprite& panel, int x, int y) {
  return [&panel, x, y](const Picture& view) { return SpriteMismatches(view, panel, x, y) == 0; };
}

TEST(EndToEnd, SplashTitlePlayShootReloadAndQuit) {
  XServer x;
  GameUnderTest game(x, WindowedConfig());
  // The splash comes first, on its own, while the lists load.
  EXPECT_TRUE(x.WaitForWindow("Cirrolux", seconds(30)).has_value());
  const auto splash = x.WindowsNamed("Cirrolux");
  ASSERT_FALSE(splash.empty());
  const auto splashGeometry = x.WindowGeometry(splash.front());
  EXPECT_EQ(splashGeometry.Width, 300);
  EXPECT_EQ(splashGeometry.Height, 200);

  const std::string window = game.WaitForMainWindow();
  const auto geometry = x.WindowGeometry(window);
  EXPECT_EQ(geometry.Width, 800);
  EXPECT_EQ(geometry.Height, 600);

  game.MoveTo(400, 120);
  const Picture title = game.Screenshot();  // F11 keeps the title
  const Picture stillTitle = game.Screenshot();
  EXPECT_LT(DifferingPixels(title, stillTitle, 0, 0, 800, 600), 800 * 600 / 4);

  // Each step is seen in the window before F11: a screenshot is of the last frame drawn, and a
  // busy machine may let the key and F11 reach the game before it draws one.
  const Sprite shell = LoadSprite(image::Shell);
  game.Key("space");  // leaves the title
  ASSERT_TRUE(game.WaitForView(FirstShellShown(shell, true), kShowTimeout)) << "no play field";
  const Picture play = game.Screenshot();
  EXPECT_GT(DifferingPixels(title, play, 0, 0, 800, 600), 800 * 600 / 4);
  EXPECT_EQ(SpriteMismatches(play, shell, 672, kMagazineY), 0) << "six shells from x 672";

  game.Click(1);  // one shell spent: the leftmost icon goes
  ASSERT_TRUE(game.WaitForView(FirstShellShown(shell, false), kShowTimeout)) << "no shot";
  const Picture shot = game.Screenshot();
  EXPECT_GT(SpriteMismatches(shot, shell, 672, kMagazineY), 0);
  EXPECT_EQ(SpriteMismatches(shot, shell, 690, kMagazineY), 0);

  game.Click(3);  // reload
  ASSERT_TRUE(game.WaitForView(FirstShellShown(shell, true), kShowTimeout)) << "no reload";
  const Picture reloaded = game.Screenshot();
  EXPECT_EQ(
      DifferingPixels(play, reloaded, kMagazineX, kMagazineY, kMagazineWidth, kMagazineHeight), 0);

  game.Key("Escape");
  EXPECT_EQ(game.WaitForExit(milliseconds(20000)), 0) << game.Process().Err();
}

TEST(EndToEnd, PointerAtTheRightEdgeScrollsTheScenery) {
  XServer x;
  GameUnderTest game(x, WindowedConfig());
  game.WaitForMainWindow();
  game.Key("space");
  game.MoveTo(400, 300);
  const Picture before = game.Screenshot();
  const Picture beforeView = game.Watch().View;
  game.MoveTo(799, 300);
  // Until the window shows the band moved, however many frames that takes the game.
  const auto moved = game.WaitForView(
      [&](const Picture& view) { return DifferingPixels(beforeView, view, 0, 560, 800, 35) > 800; },
      kShowTimeout);
  ASSERT_TRUE(moved.has_value()) << "the view never scrolled";
  game.MoveTo(400, 300);
  const Picture after = game.Screenshot();
  // The foreground band at the bottom moves only when the view scrolls (or shakes, which no shot
  // caused here).
  EXPECT_GT(DifferingPixels(before, after, 0, 560, 800, 35), 800);
  game.Key("Escape");
  EXPECT_EQ(game.WaitForExit(milliseconds(20000)), 0) << game.Process().Err();
}

TEST(EndToEnd, AltEnterTwiceReturnsToTheCentredWindow) {
  XServer x(1024, 768, true);
  GameUnderTest game(x, WindowedConfig());
  const std::string window = game.WaitForMainWindow();
  const auto windowed = x.WindowGeometry(window);
  EXPECT_EQ(windowed.Width, 800);
  EXPECT_EQ(windowed.Height, 600);

  // The window manager follows each switch a little later.
  const auto waitForWidth = [&](int width) {
    return WaitUntil([&] { return x.WindowGeometry(window).Width == width; }, kShowTimeout);
  };
  game.Key("alt+Return");
  EXPECT_TRUE(waitForWidth(1024));
  const auto full = x.WindowGeometry(window);
  EXPECT_EQ(full.Width, 1024);
  EXPECT_EQ(full.Height, 768);

  game.Key("alt+Return");
  EXPECT_TRUE(waitForWidth(800));
  const auto back = x.WindowGeometry(window);
  EXPECT_EQ(back.Width, 800);
  EXPECT_EQ(back.Height, 600);
  // Centred, give or take the window manager's frame.
  EXPECT_NEAR(back.X, (1024 - 800) / 2.0, 12);
  EXPECT_NEAR(back.Y, (768 - 600) / 2.0, 24);

  // Still playing: the key left the title, and the screenshot shows the play field.
  const Picture play = game.Screenshot();
  EXPECT_EQ(SpriteMismatches(play, LoadSprite(image::Shell), 762, kMagazineY), 0);
  game.Key("Escape");
  EXPECT_EQ(game.WaitForExit(milliseconds(20000)), 0) << game.Process().Err();
}

TEST(EndToEnd, PanelsShowForPauseHelpAndGameOver) {
  XServer x;
  GameUnderTest game(x, WindowedConfig(3));
  game.WaitForMainWindow();
  game.MoveTo(20, 580);  // the cursor away from the panels
  game.Key("space");
  // Each panel is seen in the window before F11, which saves the last frame drawn.
  const Sprite pause = LoadSprite(image::PausePanel);
  game.Key("Pause");
  ASSERT_TRUE(game.WaitForView(PanelShown(pause, 331, 268), kShowTimeout)) << "no pause panel";
  EXPECT_EQ(SpriteMismatches(game.Screenshot(), pause, 331, 268), 0);
  game.Key("Pause");
  const Sprite help = LoadSprite(image::HelpPanel);
  game.Key("F1");
  ASSERT_TRUE(game.WaitForView(PanelShown(help, 254, 200), kShowTimeout)) << "no help panel";
  EXPECT_EQ(SpriteMismatches(game.Screenshot(), help, 254, 200), 0);
  game.Click(1);  // closes the help: three seconds of play run out
  const Sprite gameOver = LoadSprite(image::GameOverPanel);
  ASSERT_TRUE(game.WaitForView(PanelShown(gameOver, 254, 200), kShowTimeout)) << "no end";
  const Picture over = game.Screenshot();
  EXPECT_EQ(SpriteMismatches(over, gameOver, 254, 200), 0);
  game.Key("Escape");  // a new game first, then the end
  EXPECT_EQ(game.WaitForExit(milliseconds(20000)), 0) << game.Process().Err();
}

TEST(EndToEnd, AMissingDataFileShowsTheStartupMessage) {
  XServer x;
  GameUnderTest game(x, WindowedConfig(), "data.dxw");
  const auto box = x.WaitForWindow(kStartupErrorCaption, seconds(30));
  ASSERT_TRUE(box.has_value()) << game.Process().Err();
  EXPECT_TRUE(x.WindowsNamed(MainCaption()).empty());
  x.XDoTool({"windowfocus", "--sync", *box});
  x.XDoTool({"key", "Return"});
  EXPECT_EQ(game.WaitForExit(milliseconds(20000)), 0) << game.Process().Err();
}

TEST(EndToEnd, AShortSettingsFileEndsWithApplicationError) {
  XServer x;
  GameUnderTest game(x, WindowedConfig().substr(0, 7));
  const auto box = x.WaitForWindow(kApplicationErrorCaption, seconds(30));
  ASSERT_TRUE(box.has_value()) << game.Process().Err();
  x.XDoTool({"windowfocus", "--sync", *box});
  x.XDoTool({"key", "Return"});
  EXPECT_EQ(game.WaitForExit(milliseconds(20000)), 1) << game.Process().Err();
}

}  // namespace
}  // namespace cirrolux::test
