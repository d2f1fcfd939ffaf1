// The real game in a real X server, driven by xdotool like a player, checked through the
// screenshots it writes, its windows and its exit code.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "platform/catalogue.h"
#include "platform/formats/list_files.h"
#include "tests/e2e/x_session.h"

namespace cirrolux::test {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr int kMagazineX = 672, kMagazineY = 540, kMagazineWidth = 108, kMagazineHeight = 40;

// A picture of the image list as the game shows it: converted to 16 bits and back to 24, with
// its transparent pixels marked.
struct Sprite {
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;
  std::vector<bool> opaque;
};

Sprite LoadSprite(int index) {
  const auto items = ParseImageList(ReadWholeFile(std::string(CIRROLUX_GAME_DIR) + "/data.dxg"));
  const auto& item = items.at(static_cast<size_t>(index));
  SDL_Surface* png = IMG_Load_RW(SDL_RWFromConstMem(item.Png.data(), static_cast<int>(item.Png.size())), 1);
  if (png == nullptr) throw std::runtime_error(IMG_GetError());
  SDL_Surface* s = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGB565, 0);
  SDL_FreeSurface(png);
  const uint32_t k = item.TransparentColour;
  const uint16_t key = static_cast<uint16_t>((((k >> 16) & 0xFF) >> 3) << 11 | (((k >> 8) & 0xFF) >> 2) << 5 | ((k & 0xFF) >> 3));
  Sprite sprite;
  sprite.width = s->w;
  sprite.height = s->h;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const uint16_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      const uint16_t p = row[x];
      const uint32_t r = p >> 11, g = (p >> 5) & 63, b = p & 31;
      sprite.rgb.push_back(((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2));
      sprite.opaque.push_back(!item.Transparent || p != key);
    }
  }
  SDL_FreeSurface(s);
  return sprite;
}

// Whether every opaque pixel of the sprite stands in the picture at (x, y).
int SpriteMismatches(const Picture& picture, const Sprite& sprite, int x, int y) {
  int mismatches = 0;
  for (int row = 0; row < sprite.height; ++row) {
    for (int column = 0; column < sprite.width; ++column) {
      const size_t at = static_cast<size_t>(row) * sprite.width + column;
      if (sprite.opaque[at] && picture.Pixel(x + column, y + row) != sprite.rgb[at]) ++mismatches;
    }
  }
  return mismatches;
}

TEST(EndToEnd, SplashTitlePlayShootReloadAndQuit) {
  XServer x;
  GameUnderTest game(x, WindowedConfig());
  // The splash comes first, on its own, while the lists load.
  EXPECT_TRUE(x.WaitForWindow("Cirrolux", seconds(30)).has_value());
  const auto splash = x.WindowsNamed("Cirrolux");
  ASSERT_FALSE(splash.empty());
  const auto splashGeometry = x.WindowGeometry(splash.front());
  EXPECT_EQ(splashGeometry.width, 300);
  EXPECT_EQ(splashGeometry.height, 200);

  const std::string window = game.WaitForMainWindow();
  const auto geometry = x.WindowGeometry(window);
  EXPECT_EQ(geometry.width, 800);
  EXPECT_EQ(geometry.height, 600);

  game.MoveTo(400, 120);
  const Picture title = game.Screenshot();  // F11 keeps the title
  const Picture stillTitle = game.Screenshot();
  EXPECT_LT(DifferingPixels(title, stillTitle, 0, 0, 800, 600), 800 * 600 / 4);

  game.Key("space");  // leaves the title
  const Picture play = game.Screenshot();
  EXPECT_GT(DifferingPixels(title, play, 0, 0, 800, 600), 800 * 600 / 4);
  const Sprite shell = LoadSprite(image::Shell);
  EXPECT_EQ(SpriteMismatches(play, shell, 672, kMagazineY), 0) << "six shells from x 672";

  game.Click(1);  // one shell spent: the leftmost icon goes
  const Picture shot = game.Screenshot();
  EXPECT_GT(SpriteMismatches(shot, shell, 672, kMagazineY), 0);
  EXPECT_EQ(SpriteMismatches(shot, shell, 690, kMagazineY), 0);

  game.Click(3);  // reload
  const Picture reloaded = game.Screenshot();
  EXPECT_EQ(DifferingPixels(play, reloaded, kMagazineX, kMagazineY, kMagazineWidth, kMagazineHeight), 0);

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
  game.MoveTo(799, 300);
  Sleep(milliseconds(600));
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
  EXPECT_EQ(windowed.width, 800);
  EXPECT_EQ(windowed.height, 600);

  game.Key("alt+Return");
  Sleep(milliseconds(500));
  const auto full = x.WindowGeometry(window);
  EXPECT_EQ(full.width, 1024);
  EXPECT_EQ(full.height, 768);

  game.Key("alt+Return");
  Sleep(milliseconds(500));
  const auto back = x.WindowGeometry(window);
  EXPECT_EQ(back.width, 800);
  EXPECT_EQ(back.height, 600);
  // Centred, give or take the window manager's frame.
  EXPECT_NEAR(back.x, (1024 - 800) / 2, 12);
  EXPECT_NEAR(back.y, (768 - 600) / 2, 24);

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
  game.Key("Pause");
  EXPECT_EQ(SpriteMismatches(game.Screenshot(), LoadSprite(image::PausePanel), 331, 268), 0);
  game.Key("Pause");
  game.Key("F1");
  EXPECT_EQ(SpriteMismatches(game.Screenshot(), LoadSprite(image::HelpPanel), 254, 200), 0);
  game.Click(1);  // closes the help
  Sleep(milliseconds(4500));  // three seconds of play run out
  const Picture over = game.Screenshot();
  EXPECT_EQ(SpriteMismatches(over, LoadSprite(image::GameOverPanel), 254, 200), 0);
  game.Key("Escape");  // a new game first, then the end
  EXPECT_EQ(game.WaitForExit(milliseconds(20000)), 0) << game.Process().Err();
}

TEST(EndToEnd, AMissingDataFileShowsTheStartupMessage) {
  XServer x;
  GameUnderTest game(x, WindowedConfig(), "data.dxw");
  const auto box = x.WaitForWindow("Vardek's Game Engine 2.0: Chyba spuštění...", seconds(30));
  ASSERT_TRUE(box.has_value()) << game.Process().Err();
  EXPECT_TRUE(x.WindowsNamed(MainCaption()).empty());
  x.XDoTool({"windowfocus", "--sync", *box});
  x.XDoTool({"key", "Return"});
  EXPECT_EQ(game.WaitForExit(milliseconds(20000)), 0) << game.Process().Err();
}

TEST(EndToEnd, AShortSettingsFileEndsWithApplicationError) {
  XServer x;
  GameUnderTest game(x, WindowedConfig().substr(0, 7));
  const auto box = x.WaitForWindow("Application Error", seconds(30));
  ASSERT_TRUE(box.has_value()) << game.Process().Err();
  x.XDoTool({"windowfocus", "--sync", *box});
  x.XDoTool({"key", "Return"});
  EXPECT_EQ(game.WaitForExit(milliseconds(20000)), 1) << game.Process().Err();
}

}  // namespace
}  // namespace cirrolux::test
