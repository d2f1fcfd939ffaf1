#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/catalogue.h"
#include "platform/errors.h"
#include "render/frame.h"
#include "tests/render/states.h"
#include "tests/support/recording_display.h"

namespace cirrolux {
namespace {

using test::DisplayCall;
using test::PlayState;
using test::RecordingDisplay;

DisplayCall D(int image, int32_t x, int32_t y, int pattern = 0) {
  return DisplayCall::Draw(image, x, y, pattern);
}

std::vector<DisplayCall> Frame(GameState& state, RecordingDisplay& display) {
  DrawFrame(state, display);
  return display.Calls;
}

TEST(PlayField, DrawsEveryLayerBackToFront) {
  GameState state = PlayState();  // ScrollX -400: div 6 is -66, div 3 is -133, div 2 is -200
  RecordingDisplay display;
  const std::vector<DisplayCall> expected = {
      // the sky, fixed to the screen
      D(14, 0, 0),
      D(14, 100, 0),
      D(14, 200, 0),
      D(14, 300, 0),
      D(14, 400, 0),
      D(14, 500, 0),
      D(14, 600, 0),
      D(14, 700, 0),
      // clouds: even ones high, odd ones low
      D(4, -450, 40),
      D(3, -300, 15),
      D(4, -150, 40),
      D(3, 0, 15),
      D(4, 150, 40),
      D(3, 300, 15),
      D(4, 450, 40),
      D(3, 600, 15),
      D(4, 750, 40),
      // the bonus craft: y = 20 - Trunc(-2.5)
      D(9, -240, 22),
      // far targets 0, 2, 4: Trunc(-209.4) is -209; Trunc(-0.6 + 12) is 11
      D(13, -609, 37, 3),
      D(13, 502, 31, 0),
      D(13, -298, 40, 1),
      // world scenery
      D(0, -400, 0),
      D(5, -335, 0),
      D(6, 949, 0),
      D(7, -100, -20),
      D(21, 600, -20),
      // near targets 1, 3, 5: Trunc(-30.6) is -30; Trunc(12.5 + 22) is 34; Trunc(-6.6) is -6
      D(12, -100, -10, 7),
      D(12, 133, 54, 5),
      D(12, 894, 14, 6),
      // near scenery, faster the nearer
      D(20, -430, 340),
      D(20, 400, 340),
      D(20, -416, 380),
      D(20, 734, 380),
      D(19, 950, 0),
      D(20, -533, 440),
      D(20, 267, 440),
      D(10, -600, 0),
      D(11, -400, 500),
      D(11, 0, 500),
      D(11, 400, 500),
      D(11, 800, 500),
      D(11, 1200, 500),
      D(11, -610, 500),
      D(11, -210, 500),
      D(11, 190, 500),
      D(11, 590, 500),
      D(11, 990, 500),
      // two shells, the score 407, the time 35, the cursor
      D(8, 744, 540),
      D(8, 762, 540),
      D(2, 10, 10, 4),
      D(2, 28, 10, 0),
      D(2, 46, 10, 7),
      D(2, 740, 10, 3),
      D(2, 758, 10, 5),
      D(1, 384, 284),
  };
  EXPECT_EQ(Frame(state, display), expected);
}

TEST(PlayField, AltSkySwapsOnlyTheSkyTiles) {
  GameState plain = PlayState();
  GameState alt = PlayState();
  alt.AltSky = true;
  RecordingDisplay plainDisplay;
  RecordingDisplay altDisplay;
  std::vector<DisplayCall> expected = Frame(plain, plainDisplay);
  for (int i = 0; i < 8; ++i) expected[i].Image = image::AltSky;
  EXPECT_EQ(Frame(alt, altDisplay), expected);
}

// The scenery images, each drawn by the scenery layers only.
const std::vector<int> kSceneryImages = {0, 5, 6, 7, 21, 20, 19, 10, 11};

// Where each scenery layer stands with the view at the world's left end, in draw order: the world
// scenery, the bands at y 340, 380 and 440 with the barn between, the near hedge and the two runs
// of bushes.
const std::vector<DisplayCall> kSceneryAtTheLeftEnd = {
    D(0, 0, 0),       D(5, 65, 0),      D(6, 1349, 0),    D(7, 300, -20),   D(21, 1000, -20),
    D(20, -30, 340),  D(20, 800, 340),  D(20, 50, 380),   D(20, 1200, 380), D(19, 1350, 0),
    D(20, 0, 440),    D(20, 800, 440),  D(10, 0, 0),      D(11, 200, 500),  D(11, 600, 500),
    D(11, 1000, 500), D(11, 1400, 500), D(11, 1800, 500), D(11, -10, 500),  D(11, 390, 500),
    D(11, 790, 500),  D(11, 1190, 500), D(11, 1590, 500),
};

// How much faster than the world a layer slides: the world's scroll divided by this is added to
// it (0: the layer moves with the world). The nearer the layer, the smaller the divisor.
int32_t ParallaxDivisor(const DisplayCall& layer) {
  if (layer.Image == 10 || layer.Image == 11) return 2;
  if (layer.Image == 20 && layer.Y == 440) return 3;
  if (layer.Image == 20 && layer.Y == 380) return 6;
  return 0;
}

TEST(PlayField, SceneryLayersSlideFasterTheNearerTheyAre) {
  // Every scroll of the view: each layer moves by the scroll plus its own share of it, the share
  // truncated toward zero.
  for (int32_t scroll = 0; scroll >= -800; --scroll) {
    GameState state = PlayState();
    state.ScrollX = scroll;
    RecordingDisplay display;
    DrawFrame(state, display);
    std::vector<DisplayCall> expected = kSceneryAtTheLeftEnd;
    for (DisplayCall& layer : expected) {
      const int32_t divisor = ParallaxDivisor(layer);
      layer.X += scroll + (divisor == 0 ? 0 : -(-scroll / divisor));
    }
    ASSERT_EQ(display.DrawsOf(kSceneryImages), expected) << "ScrollX " << scroll;
  }
}

TEST(PlayField, ParallaxSharesTruncateTowardZero) {
  struct Case {
    int32_t ScrollX;
    int32_t Band380, Band440, Hedge;  // the first draw of each: 7/6, 4/3 and 3/2 of the world
  };
  // -4 div 6 is 0, -4 div 3 is -1, -4 div 2 is -2; -800 div 6 is -133, div 3 -266, div 2 -400
  const Case cases[] = {{-4, 46, -5, -6}, {-800, -883, -1066, -1200}};
  for (const Case& c : cases) {
    GameState state = PlayState();
    state.ScrollX = c.ScrollX;
    RecordingDisplay display;
    DrawFrame(state, display);
    const std::vector<DisplayCall> bands = display.DrawsOf({20});
    EXPECT_EQ(bands[2].X, c.Band380) << c.ScrollX;
    EXPECT_EQ(bands[4].X, c.Band440) << c.ScrollX;
    EXPECT_EQ(display.DrawsOf({10})[0].X, c.Hedge) << c.ScrollX;
  }
}

TEST(PlayField, RecoilLiftsCloudsAndSceneryBySevenPixels) {
  GameState still = PlayState();
  GameState shaken = PlayState();
  shaken.ShakeY = 7;
  RecordingDisplay stillDisplay;
  RecordingDisplay shakenDisplay;
  DrawFrame(still, stillDisplay);
  DrawFrame(shaken, shakenDisplay);

  // Only the clouds and the scenery move; the sky, the craft, the targets, the shells, the
  // digits and the cursor stay where they were.
  std::vector<int> lifted = kSceneryImages;
  lifted.insert(lifted.end(), {image::CloudEven, image::CloudOdd});
  std::vector<DisplayCall> expected = stillDisplay.Calls;
  for (DisplayCall& call : expected) {
    const bool draw = call.Kind == DisplayCall::Kind::Draw;
    if (draw && std::find(lifted.begin(), lifted.end(), call.Image) != lifted.end()) call.Y -= 7;
  }
  EXPECT_EQ(shakenDisplay.Calls, expected);
  // Spot checks: even clouds at 33, odd ones at 8, the y 340 bands at 333, the bushes at 493.
  EXPECT_EQ(shakenDisplay.DrawsOf({4})[0].Y, 33);
  EXPECT_EQ(shakenDisplay.DrawsOf({3})[0].Y, 8);
  EXPECT_EQ(shakenDisplay.DrawsOf({20})[0].Y, 333);
  EXPECT_EQ(shakenDisplay.DrawsOf({11})[0].Y, 493);
}

TEST(PlayField, FallingCraftTrailsFivePuffsBehindAndBelowIt) {
  GameState state = PlayState();
  state.BonusFalling = true;
  state.BonusDrop = 100;
  state.Puffs = {{{0, 0}, {49, 9}, {10, 5}, {25, 1}, {3, 8}}};
  RecordingDisplay display;
  DrawFrame(state, display);
  // craft at (-240, 122); each puff 10 + DX to the left and DY lower; then the far targets
  const std::vector<DisplayCall> expected = {
      D(9, -240, 122),  D(22, -250, 122),   D(22, -299, 131),  D(22, -260, 127),   D(22, -275, 123),
      D(22, -253, 130), D(13, -609, 37, 3), D(13, 502, 31, 0), D(13, -298, 40, 1),
  };
  EXPECT_EQ(display.DrawsOf({9, 22, 13}), expected);
}

TEST(TitleScreen, ShowsScrollerTitleAndFourTargets) {
  GameState state = PlayState();
  state.Intro = true;
  state.ScrollX = 0;
  state.TitleOffset = 100;
  // None of the play field's numbers show on the title.
  state.BonusFalling = true;
  state.BonusDrop = 250;
  state.Targets[3].Drop = 500;
  state.Score = 9;
  RecordingDisplay display;
  const std::vector<DisplayCall> expected = {
      DisplayCall::Clear(0), D(24, 356, 323), D(16, 0, 0), D(13, -209, 37, 3),  // target 0
      D(13, 102, 40, 1),                                                        // target 4
      D(12, 533, 532, 5),  // target 3, its drop of 500 included
      D(12, 1294, 14, 6),  // target 5
      D(1, 384, 284),
  };
  EXPECT_EQ(Frame(state, display), expected);
}

TEST(PlayField, MissingImageAbandonsTheFrame) {
  GameState state = PlayState();
  RecordingDisplay display;
  display.ImageCount = 21;  // the first index the frame lacks is 21, the fifth world scenery layer
  try {
    DrawFrame(state, display);
    FAIL() << "no error raised";
  } catch (const ListIndexError& error) {
    EXPECT_STREQ(error.what(), "List index out of bounds (21)");
  }
  ASSERT_FALSE(display.Calls.empty());
  EXPECT_EQ(display.Calls.back(), D(7, -100, -20));
}

}  // namespace
}  // namespace cirrolux
