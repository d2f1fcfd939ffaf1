// One paused play frame with a shot's shake still in force, drawn by the frame handler onto the SDL
// display's back surface from an image list of solid rectangles, one colour per image index, laid
// out so that each layer overlaps the one before it at a known point.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/state.h"
#include "platform/catalogue.h"
#include "platform/formats/list_files.h"
#include "platform/formats/whole_file.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sprite.h"
#include "render/frame.h"
#include "tests/platform_display/test_pictures.h"
#include "tests/support/process.h"

namespace cirrolux {
namespace {

constexpr uint32_t kKey = 0xFF00FF;

// A colour of its own for every index, exact in 16 bits and never the key.
uint32_t ColourOf(int index) { return (static_cast<uint32_t>(8 * (index + 1)) << 16) | 0x4080; }

struct Picture {
  int Width = 1, Height = 1;  // a 1 x 1 dot for the items that must stay out of the way
  int PatternWidth = 0, PatternHeight = 0;
  int OpaqueFrom = 0;  // columns left of this are the key
};

// Where each rectangle lands in the frame below (ScrollX 0, ShakeY 7), in screen pixels:
//   cloud 0 (4)        10..39 x 33..52
//   bonus craft (9)    20..59 x 20..59
//   far target 0 (13)  50..89 x 40..69
//   scenery (5)        65..114 x -7..62, unshaken it would reach row 69
//   near target 1 (12) 100..139 x 50..79
//   near scenery (10)  120..159 x -7..82 (its left 120 columns are the key)
//   bushes (11)        ... 600..699 x 493..552 ...
//   shell 6 (8)        672..687 x 540..579
//   pause panel (15)   331..690 x 268..547
//   cursor (1)         484..515 x 384..415
std::vector<ImageListItem> LayeredList() {
  std::vector<Picture> pictures(image::Count);
  pictures[image::Sky] = {100, 600};
  pictures[image::CloudEven] = {30, 20};
  pictures[image::BonusCraft] = {40, 40};
  pictures[image::FarTarget] = {40, 30};
  pictures[image::SceneryHills] = {50, 70};
  pictures[image::NearTarget] = {40, 30};
  pictures[image::NearScenery] = {160, 90, 0, 0, 120};
  pictures[image::Bushes] = {100, 60};
  pictures[image::Shell] = {16, 40};
  pictures[image::Digits] = {160, 24, 16, 24};
  pictures[image::PausePanel] = {360, 280};
  pictures[image::Cursor] = {32, 32};
  std::vector<ImageListItem> items;
  for (int i = 0; i < image::Count; ++i) {
    const Picture& p = pictures[static_cast<size_t>(i)];
    ImageListItem item;
    item.PatternWidth = static_cast<uint16_t>(p.PatternWidth);
    item.PatternHeight = static_cast<uint16_t>(p.PatternHeight);
    item.TransparentColour = kKey;
    item.Transparent = i != image::Sky;  // as in the game's own list
    item.Png = test::MakePng(p.Width, p.Height,
                             [&](int x, int) { return x < p.OpaqueFrom ? kKey : ColourOf(i); });
    items.push_back(std::move(item));
  }
  return items;
}

GameState PausedWhileShaking() {
  GameState s;
  s.Intro = false;
  s.Paused = true;  // the view and the shake stay as they were when the pause began
  s.ScrollX = 0;
  s.ShakeY = 7;
  s.Score = 0;
  s.TimeLeft = 5;
  s.Ammo = 6;
  s.MouseX = 500;
  s.MouseY = 400;
  for (Cloud& cloud : s.Clouds) cloud.X = 3000;
  s.Clouds[0].X = 10;
  s.BonusAngle = 0.25;                                                       // x 20
  s.BonusSine = 0.0;                                                         // y 20
  for (Target& t : s.Targets) t = {100.0, 0.0, 0, 1, 0, false, 0, 100, 20};  // far off
  s.Targets[0] = {1.0, 1.0, 57, 1, 0, false, 0, 50, 20};                     // (50, 40)
  s.Targets[1] = {1.0, 1.0, 57, 1, 0, false, 0, 100, 30};                    // (100, 50)
  return s;
}

TEST(LayerOrder, EachLayerCoversTheOneBeforeAndTheShakeMovesOnlyTheScenery) {
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  {
    test::TempFolder folder;
    const std::string path = folder.File("data.dxg");
    WriteWholeFile(path, SerializeImageList(LayeredList()));
    SdlDisplay display("Cirrolux");
    display.SetFullScreenOption(false);
    // Solid rectangles, most never showing their transparent colour: loaded without the checks
    // of the game's catalogue, which would refuse such pictures.
    display.LoadImageList(path, {});
    display.OpenDisplay();
    GameState state = PausedWhileShaking();
    DrawFrame(state, display);

    const std::span<const uint16_t> pixels = display.SurfacePixels();
    struct Point {
      const char* What;
      int X, Y;
      int Index;  // the image whose colour is seen there
    };
    const Point points[] = {
        {"sky", 5, 300, image::Sky},
        {"cloud over the sky", 12, 40, image::CloudEven},
        {"bonus craft over the cloud", 30, 40, image::BonusCraft},
        {"digit over the bonus craft", 22, 25, image::Digits},
        {"far target over the bonus craft", 55, 45, image::FarTarget},
        {"scenery over the far target", 70, 50, image::SceneryHills},
        {"shaken scenery 7 px up, the far target in place", 70, 64, image::FarTarget},
        {"near target over the scenery", 105, 55, image::NearTarget},
        {"near scenery over the near target", 125, 60, image::NearScenery},
        {"bushes over the sky", 620, 550, image::Bushes},
        {"shell over the bushes", 680, 550, image::Shell},
        {"pause panel over the shell", 680, 542, image::PausePanel},
        {"cursor over the pause panel", 500, 400, image::Cursor},
    };
    for (const Point& p : points) {
      EXPECT_EQ(pixels[static_cast<size_t>(p.Y) * kSurfaceWidth + p.X], ToRgb565(ColourOf(p.Index)))
          << p.What << " at (" << p.X << ", " << p.Y << ")";
    }
  }
  SDL_Quit();
}

}  // namespace
}  // namespace cirrolux
