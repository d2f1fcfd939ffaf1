/*
 * Checks the digit writer and the heads-up and overlay layers of a frame. Each case draws into a
 * recording display and compares the recorded calls with hand-worked expectations. The frame cases
 * start from the shared play state and change only the fields under test. Digits are image 2,
 * spaced 18 pixels apart; shells are spaced the same way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/catalogue.h"
#include "render/frame.h"
#include "render/sprite_text.h"
#include "tests/render/states.h"
#include "tests/support/recording_display.h"

namespace cirrolux {
namespace {

using test::DisplayCall;
using test::PlayState;
using test::RecordingDisplay;

// Expected draw call for one digit glyph of image 2, with the digit as the fourth argument.
DisplayCall Glyph(int32_t x, int32_t y, int digit) { return DisplayCall::Draw(2, x, y, digit); }

struct TextCase {
  std::string Text;
  std::vector<DisplayCall> Drawn;
};

// The pen moves 18 pixels for every character, drawn or not. For "4-2", 4 lands at -5, the dash is
// skipped at 13, and 2 lands at -5 + 36 = 31.
TEST(WriteXY, SetsDigitsEighteenPixelsApartFromTheLeft) {
  const TextCase cases[] = {
      {"", {}},
      {"0", {Glyph(-5, 7, 0)}},
      {"90817",
       {Glyph(-5, 7, 9), Glyph(13, 7, 0), Glyph(31, 7, 8), Glyph(49, 7, 1), Glyph(67, 7, 7)}},
      // anything but a digit draws nothing and keeps its place
      {"4-2", {Glyph(-5, 7, 4), Glyph(31, 7, 2)}},
      {" 6:", {Glyph(13, 7, 6)}},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.Text);
    RecordingDisplay display;
    WriteXY(display, -5, 7, c.Text);
    EXPECT_EQ(display.Calls, c.Drawn);
  }
}

// The text has 257 characters. The 254 ones and the 2 (index 254, x 4572) are drawn, while the 3
// and the 4 past the 255th character are not.
TEST(WriteXY, DrawsAtMost255Characters) {
  RecordingDisplay display;
  WriteXY(display, 0, 0, std::string(254, '1') + "23" + "4");
  std::vector<DisplayCall> expected;
  expected.reserve(254);
  for (int32_t j = 0; j < 254; ++j) expected.push_back(Glyph(18 * j, 0, 1));
  expected.push_back(Glyph(18 * 254, 0, 2));
  EXPECT_EQ(display.Calls, expected);
}

struct HudCase {
  uint16_t Score;
  uint8_t TimeLeft;
  std::vector<DisplayCall> Digits;
};

// The score is written from x 10 and the time from x 740, both with no padding. 65535 fills x 10
// to 82, 180 fills x 740 to 776, and 9 takes only x 740.
TEST(Hud, ScoreAtTheLeftAndTimeAtTheRight) {
  const HudCase cases[] = {
      {0, 180, {Glyph(10, 10, 0), Glyph(740, 10, 1), Glyph(758, 10, 8), Glyph(776, 10, 0)}},
      {65535,
       9,
       {Glyph(10, 10, 6), Glyph(28, 10, 5), Glyph(46, 10, 5), Glyph(64, 10, 3), Glyph(82, 10, 5),
        Glyph(740, 10, 9)}},
  };
  for (const HudCase& c : cases) {
    SCOPED_TRACE(c.Score);
    GameState state = PlayState();
    state.Score = c.Score;
    state.TimeLeft = c.TimeLeft;
    RecordingDisplay display;
    DrawFrame(state, display);
    EXPECT_EQ(display.DrawsOf({image::Digits}), c.Digits);
  }
}

// Shells end at 762 and extend left 18 pixels each, so six shells start at 762 - 5 * 18 = 672.
TEST(Hud, MagazineIsRightAlignedAt762) {
  const std::pair<uint8_t, std::vector<int32_t>> cases[] = {
      {0, {}},
      {1, {762}},
      {6, {672, 690, 708, 726, 744, 762}},
  };
  for (const auto& [ammo, xs] : cases) {
    SCOPED_TRACE(static_cast<int>(ammo));
    GameState state = PlayState();
    state.Ammo = ammo;
    RecordingDisplay display;
    DrawFrame(state, display);
    std::vector<DisplayCall> expected;
    for (int32_t x : xs) expected.push_back(DisplayCall::Draw(image::Shell, x, 540));
    EXPECT_EQ(display.DrawsOf({image::Shell}), expected);
  }
}

struct OverlayCase {
  const char* Name;
  bool Intro, Paused, GameOver, Help, Dragging;
  std::vector<DisplayCall> Ending;  // the last calls of the frame
};

TEST(Overlays, PanelsInTheirOrderThenTheCursorLast) {
  const DisplayCall pause = DisplayCall::Draw(15, 331, 268);
  const DisplayCall over = DisplayCall::Draw(17, 254, 200);
  const DisplayCall help = DisplayCall::Draw(25, 254, 200);
  // The cursor is drawn 16 pixels up and left of its point: mouse (400, 300) gives (384, 284).
  const DisplayCall atMouse = DisplayCall::Draw(1, 384, 284);
  // While dragging, the cursor sits at the drag origin (120, 200) set below, less 16 on each axis.
  const DisplayCall atDragOrigin = DisplayCall::Draw(1, 104, 184);
  // TimeLeft 35 puts its second digit, 5, at 740 + 18.
  const DisplayCall time = Glyph(758, 10, 5);  // the last layer of the play field
  const OverlayCase cases[] = {
      {"play", false, false, false, false, false, {time, atMouse}},
      {"pause with help", false, true, false, true, false, {time, pause, help, atMouse}},
      {"game over", false, false, true, false, false, {time, over, atMouse}},
      {"all three", false, true, true, true, false, {time, pause, over, help, atMouse}},
      {"dragging", false, false, false, false, true, {time, atDragOrigin}},
      {"title", true, false, false, false, false, {DisplayCall::Draw(12, 1294, 14, 6), atMouse}},
      {"title with help",
       true,
       false,
       false,
       true,
       false,
       {DisplayCall::Draw(12, 1294, 14, 6), help, atMouse}},
  };
  for (const OverlayCase& c : cases) {
    SCOPED_TRACE(c.Name);
    GameState state = PlayState();
    state.Intro = c.Intro;
    state.Paused = c.Paused;
    state.GameOver = c.GameOver;
    state.HelpShown = c.Help;
    state.Dragging = c.Dragging;
    state.DragX = 120;
    state.DragY = 200;
    if (c.Intro) state.ScrollX = 0;  // as it always is on the title
    RecordingDisplay display;
    DrawFrame(state, display);
    // Guarantees the end iterator can step back the length of Ending without leaving the vector.
    ASSERT_GE(display.Calls.size(), c.Ending.size());
    const auto first = display.Calls.end() - static_cast<std::ptrdiff_t>(c.Ending.size());
    EXPECT_EQ(std::vector<DisplayCall>(first, display.Calls.end()), c.Ending);
  }
}

}  // namespace
}  // namespace cirrolux
