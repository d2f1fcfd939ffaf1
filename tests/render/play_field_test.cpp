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
  RecordingDisplay plainDisplay, altDisplay;
  std::vector<DisplayCall> expected = Frame(plain, plainDisplay);
  for (int i = 0; i < 8; ++i) expected[i].Image = image::AltSky;
  EXPECT_EQ(Frame(alt, altDisplay), expected);
}

// The scenery images, each drawn by the scenery layers only.
const std::vector<int> kSceneryImages = {0, 5, 6, 7, 21, 20, 19, 10, 11};

struct ParallaxCase {
  int32_t ScrollX;
  std::vector<int32_t> Xs;  // layers 6 to 21, the runs of image 11 copy by copy
};

TEST(PlayField, NearSceneryOutrunsTheWorld) {
  // image and y of each scenery draw; the x column depends on the scroll
  const std::vector<std::pair<int, int32_t>> layers = {
      {0, 0},    {5, 0},    {6, 0},    {7, -20},  {21, -20}, {20, 340}, {20, 340}, {20, 380},
      {20, 380}, {19, 0},   {20, 440}, {20, 440}, {10, 0},   {11, 500}, {11, 500}, {11, 500},
      {11, 500}, {11, 500}, {11, 500}, {11, 500}, {11, 500}, {11, 500}, {11, 500}};
  const ParallaxCase cases[] = {
      {0, {0, 65,  1349, 300,  1000, -30,  800, 50,  1200, 1350, 0,   800,
           0, 200, 600,  1000, 1400, 1800, -10, 390, 790,  1190, 1590}},
      // -4 div 6 is 0, -4 div 3 is -1, -4 div 2 is -2
      {-4, {-4, 61,  1345, 296, 996,  -34,  796, 46,  1196, 1346, -5,  795,
            -6, 194, 594,  994, 1394, 1794, -16, 384, 784,  1184, 1584}},
      // -800 div 6 is -133, -800 div 3 is -266, -800 div 2 is -400
      {-800, {-800,  -735,  549,  -500, 200, -830, 0,     -883, 267,  550, -1066, -266,
              -1200, -1000, -600, -200, 200, 600,  -1210, -810, -410, -10, 390}},
  };
  for (const ParallaxCase& c : cases) {
    SCOPED_TRACE(c.ScrollX);
    GameState state = PlayState();
    state.ScrollX = c.ScrollX;
    RecordingDisplay display;
    DrawFrame(state, display);
    ASSERT_EQ(c.Xs.size(), layers.size());
    std::vector<DisplayCall> expected;
    for (size_t i = 0; i < layers.size(); ++i) {
      expected.push_back(D(layers[i].first, c.Xs[i], layers[i].second));
    }
    EXPECT_EQ(display.DrawsOf(kSceneryImages), expected);
  }
}

TEST(PlayField, RecoilLiftsCloudsAndSceneryBySevenPixels) {
  GameState still = PlayState();
  GameState shaken = PlayState();
  shaken.ShakeY = 7;
  RecordingDisplay stillDisplay, shakenDisplay;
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
