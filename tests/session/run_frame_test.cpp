#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "platform/catalogue.h"
#include "platform/errors.h"
#include "session/run_frame.h"
#include "tests/render/states.h"
#include "tests/support/recording_display.h"
#include "tests/support/state_diff.h"

namespace cirrolux {
namespace {

using test::DisplayCall;
using test::PlayState;
using test::RecordingDisplay;
using test::StateDifferences;
using ::testing::IsEmpty;

TEST(RunFrame, DoesNothingAtAllWhileTheSurfaceIsNotReady) {
  GameState state = PlayState();
  // Everything a frame could act on: an edge, a shake, a fall to end, a craft to put back.
  state.MouseX = 799;
  state.Recoil = true;
  state.Targets[2].Drop = 450;
  state.BonusFalling = true;
  state.BonusDrop = 205;
  const GameState before = state;
  RecordingDisplay display;
  display.Ready = false;
  RunFrame(state, display);
  EXPECT_TRUE(display.Calls.empty());
  EXPECT_THAT(StateDifferences(before, state), IsEmpty());
}

TEST(RunFrame, ATitleFrameIsDrawnAndPresentedAndChangesNothing) {
  GameState state = PlayState();
  state.Intro = true;
  state.ScrollX = 0;
  // Nothing of this may act in a title frame: no edge scrolling, no shake, no end of a fall.
  state.MouseX = 799;
  state.Recoil = true;
  state.BonusFalling = true;
  state.BonusDrop = 250;
  state.Targets[3].Falling = true;
  state.Targets[3].Drop = 500;
  const GameState before = state;
  RecordingDisplay display;
  EXPECT_TRUE(RunFrame(state, display));
  EXPECT_EQ(display.Calls.front(), DisplayCall::Clear(0));
  EXPECT_EQ(display.Calls.back(), DisplayCall::Present());
  EXPECT_THAT(StateDifferences(before, state), IsEmpty());
}

TEST(RunFrame, TheShakeFollowsTheRecoilFromTheFrameOn) {
  for (const bool recoil : {false, true}) {
    SCOPED_TRACE(recoil);
    GameState state = PlayState();
    state.Recoil = recoil;
    state.ShakeY = recoil ? 0 : 7;  // a shake that has ended goes away at the next play frame
    RecordingDisplay display;
    RunFrame(state, display);
    EXPECT_EQ(state.ShakeY, recoil ? 7 : 0);
    // The same frame shows it: the even clouds at y 40, or 33 when lifted.
    EXPECT_EQ(display.DrawsOf({image::CloudEven})[0].Y, recoil ? 33 : 40);
  }
}

TEST(RunFrame, AMissingImageLeavesTheFrameUnpresented) {
  GameState state = PlayState();
  RecordingDisplay display;
  display.ImageCount = 21;
  EXPECT_THROW(RunFrame(state, display), ListIndexError);
  ASSERT_FALSE(display.Calls.empty());
  EXPECT_NE(display.Calls.back(), DisplayCall::Present());
}

struct ScrollCase {
  bool Dragging;
  int32_t MouseX;
  int32_t DragX;
  int32_t ScrollBefore;
  int32_t ScrollAfter;
};

TEST(RunFrame, ScrollsOneFixedStepTowardsTheMouse) {
  const ScrollCase cases[] = {
      // edge scrolling: only the very first and last columns, 4 px, clamped to -800..0
      {false, 0, 0, -400, -396},
      {false, 1, 0, -400, -400},
      {false, 798, 0, -400, -400},
      {false, 799, 0, -400, -404},
      {false, 0, 0, 0, 0},
      {false, 0, 0, -800, -796},
      {false, 0, 0, -2, 0},
      {false, 799, 0, -798, -800},
      {false, 799, 0, -800, -800},
      // drag scrolling: 10 px towards the side of the drag origin the mouse is on
      {true, 400, 400, -400, -400},
      {true, 401, 400, -400, -410},
      {true, 399, 400, -400, -390},
      {true, 401, 400, -795, -800},
      {true, 399, 400, -5, 0},
      {true, 799, 400, -400, -410},  // the edge does not add its own step
      {true, 0, 0, -400, -400},      // nor does the left edge scroll while dragging
  };
  for (const ScrollCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "dragging " << c.Dragging << " mouse " << c.MouseX
                                    << " drag " << c.DragX << " scroll " << c.ScrollBefore);
    GameState state = PlayState();
    state.Dragging = c.Dragging;
    state.MouseX = c.MouseX;
    state.DragX = c.DragX;
    state.ScrollX = c.ScrollBefore;
    GameState expected = state;
    expected.ScrollX = c.ScrollAfter;
    RecordingDisplay display;
    RunFrame(state, display);
    EXPECT_THAT(StateDifferences(expected, state), IsEmpty());
    // The frame already shows the new scroll: the first cloud is at world x -50.
    EXPECT_EQ(display.DrawsOf({image::CloudEven})[0].X, -50 + c.ScrollAfter);
  }
}

TEST(RunFrame, PanelsFreezeTheViewAndTheShakeButFallsStillEnd) {
  const std::pair<const char*, bool GameState::*> panels[] = {
      {"paused", &GameState::Paused},
      {"help", &GameState::HelpShown},
      {"game over", &GameState::GameOver},
  };
  for (const auto& [name, flag] : panels) {
    SCOPED_TRACE(name);
    GameState state = PlayState();
    state.*flag = true;
    state.MouseX = 799;
    state.ShakeY = 7;  // shaking when the panel came up; the recoil has ended since
    state.Targets[4].Falling = true;
    state.Targets[4].Drop = 401;
    RecordingDisplay display;
    RunFrame(state, display);
    EXPECT_EQ(state.ScrollX, -400);
    EXPECT_EQ(state.ShakeY, 7);
    EXPECT_FALSE(state.Targets[4].Falling);
    EXPECT_EQ(display.DrawsOf({image::CloudEven})[0].Y, 33);
  }
}

struct FallCase {
  int32_t Drop;
  bool Ends;
};

TEST(RunFrame, TargetFallEndsPast400AfterItIsDrawnOnceMore) {
  for (const FallCase& c : {FallCase{400, false}, FallCase{401, true}}) {
    SCOPED_TRACE(c.Drop);
    GameState state = PlayState();
    state.Targets[1].Falling = true;
    state.Targets[1].Drop = c.Drop;
    GameState expected = state;
    if (c.Ends) {
      Target& t = expected.Targets[1];
      t.Falling = false;
      t.Drop = 0;
      t.Degrees = -300;
      t.Angle = -5.235987755982989;
      t.Sine = std::sin(t.Angle);
    }
    RecordingDisplay display;
    RunFrame(state, display);
    EXPECT_THAT(StateDifferences(expected, state), IsEmpty());
    // In this frame it is still drawn where it fell: Trunc(-30.6 + drop) + 20.
    EXPECT_EQ(display.DrawsOf({image::NearTarget})[0], DisplayCall::Draw(12, -100, c.Drop - 11, 7));
  }
}

TEST(RunFrame, BonusFallEndsPast200BeforeTheCraftIsDrawn) {
  for (const FallCase& c : {FallCase{200, false}, FallCase{201, true}}) {
    SCOPED_TRACE(c.Drop);
    GameState state = PlayState();
    state.BonusFalling = true;
    state.BonusDrop = static_cast<uint8_t>(c.Drop);
    GameState expected = state;
    if (c.Ends) {
      expected.BonusFalling = false;
      expected.BonusDrop = 0;
      expected.BonusDegrees = -3800;
      expected.BonusAngle = -66.32251157578452;
      expected.BonusSine = std::sin(expected.BonusAngle);
    }
    RecordingDisplay display;
    RunFrame(state, display);
    EXPECT_THAT(StateDifferences(expected, state), IsEmpty());
    // The reset frame already shows the craft at its new start, far left, and no smoke:
    // x = Trunc(-5305.8) - 400, y = 20 - Trunc(3.42).
    const std::vector<DisplayCall> drawn = display.DrawsOf({image::BonusCraft, image::SmokePuff});
    if (c.Ends) {
      EXPECT_EQ(drawn, std::vector<DisplayCall>{DisplayCall::Draw(9, -5705, 17)});
    } else {
      const DisplayCall puff = DisplayCall::Draw(22, -250, 222);  // every puff offset is 0, 0
      EXPECT_EQ(drawn, (std::vector<DisplayCall>{DisplayCall::Draw(9, -240, 222), puff, puff, puff,
                                                 puff, puff}));
    }
  }
}

}  // namespace
}  // namespace cirrolux
