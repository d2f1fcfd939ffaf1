/*
 * Tests OnMouseDown, OnMouseUp and OnMouseMove against a play state whose targets and bonus craft
 * sit off the display until a case moves them over the aim point (150, 60). Each press case
 * applies its Arrange, copies the state and applies Change to the copy. It then compares the real
 * state and the recorded host calls with those, so any field the handler touches beyond Change
 * fails the test. The cases cover how each mode swallows or takes a press, and reloading and
 * dragging with the right button. They also cover shooting with the left button, which of several
 * overlapping things the shot hits, score wrap, and how a drag aims the shot at the frozen
 * crosshair until the right button comes up.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "input/mouse.h"
#include "platform/catalogue.h"
#include "tests/support/recording_host.h"
#include "tests/support/state_diff.h"

namespace cirrolux {
namespace {

using test::AllTimers;
using test::HostCall;
using test::Pointer;
using test::RecordingHost;
using test::StateDifferences;
using test::TimerSet;
using test::Wave;
using testing::ElementsAreArray;
using testing::IsEmpty;

// Lies inside the even target box, the odd target box and the bonus box, so one aim point serves
// every hit case.
constexpr int32_t kAimX = 150;
constexpr int32_t kAimY = 60;
// The expected calls show this follows a miss or a bonus hit, and never a target hit.
const HostCall kRecoilOn = TimerSet(GameTimer::Recoil, true);

// Play with every target and the bonus craft far off the display, the aim point on empty sky.
GameState PlayState() {
  GameState s;
  s.Intro = false;
  s.MouseX = kAimX;
  s.MouseY = kAimY;
  for (Target& t : s.Targets) {
    t.XScale = 1;
    t.YScale = 1;
    // With XScale 1 the angle enters the box position unscaled, so -5000 keeps every box nowhere
    // near the aim point.
    t.Angle = -5000;
  }
  s.BonusAngle = -100;
  return s;
}

// Puts a target's box (even x 120..170, y 40..70; odd x 120..215, y 50..90) over the aim point.
void TargetAtAim(GameState& s, size_t i) {
  // With scales of 1 these are the path values of the Even and Odd hit-box cases, so the box
  // depends only on the index's parity.
  s.Targets[i].Angle = 100;
  s.Targets[i].Sine = 10;
}

// Puts the bonus craft's box (x 120..264, y 30..85) over the aim point.
void BonusAtAim(GameState& s) {
  // The bonus box has the same 144-pixel width seen in the bonus hit-box cases.
  s.BonusAngle = 1.5;
  s.BonusSine = 0;
}

// Arrange prepares the mode and the objects under the aim point; Calls is the exact expected host
// call sequence.
struct PressCase {
  std::string Name;
  std::function<void(GameState&)> Arrange;
  MouseButton Button;
  std::vector<HostCall> Calls;
  std::function<void(GameState&)> Change;  // what the press must change, nothing else
};

void PrintTo(const PressCase& c, std::ostream* os) { *os << c.Name; }

class MousePress : public testing::TestWithParam<PressCase> {};

TEST_P(MousePress, FollowsTheSteps) {
  const PressCase& c = GetParam();
  GameState s = PlayState();
  c.Arrange(s);
  // Snapshot after Arrange, so only the press's own effects need to be written in Change.
  GameState expected = s;
  c.Change(expected);
  RecordingHost host;
  OnMouseDown(s, host, c.Button);
  EXPECT_THAT(host.Calls, ElementsAreArray(c.Calls));
  EXPECT_THAT(StateDifferences(expected, s), IsEmpty());
}

const auto kNothing = [](GameState&) {};
// Each mode puts a target under the aim point and leaves shells, so a press that shot or reloaded
// would change state and fail the empty Change.
const auto kGameOver = [](GameState& s) {
  s.GameOver = true;
  TargetAtAim(s, 0);
  s.Ammo = 3;
};
const auto kPaused = [](GameState& s) {
  s.Paused = true;
  TargetAtAim(s, 0);
  s.Ammo = 3;
};
const auto kHelpOverPause = [](GameState& s) {
  s.Paused = true;
  s.HelpShown = true;
  TargetAtAim(s, 0);
};
const auto kHelp = [](GameState& s) {
  s.HelpShown = true;
  TargetAtAim(s, 1);
  s.Ammo = 2;
};
const auto kTitle = [](GameState& s) {
  s.Intro = true;
  TargetAtAim(s, 1);
  s.Ammo = 2;
};
const std::vector<HostCall> kNoCalls;
const std::vector<HostCall> kStart = AllTimers(true);

// Game over and pause swallow left and right presses, and help over a pause swallows a press too.
// Plain help and the title take any button to close, starting the timers with no shot, reload or
// drag. Unlike a key on the title, the press plays no cue.
INSTANTIATE_TEST_SUITE_P(
    Modes, MousePress,
    testing::Values(PressCase{"GameOverLeft", kGameOver, MouseButton::Left, kNoCalls, kNothing},
                    PressCase{"GameOverRight", kGameOver, MouseButton::Right, kNoCalls, kNothing},
                    PressCase{"PausedLeft", kPaused, MouseButton::Left, kNoCalls, kNothing},
                    PressCase{"PausedRight", kPaused, MouseButton::Right, kNoCalls, kNothing},
                    PressCase{"HelpOverPauseStays", kHelpOverPause, MouseButton::Left, kNoCalls,
                              kNothing},
                    PressCase{"HelpClosesWithoutAShot", kHelp, MouseButton::Left, kStart,
                              [](GameState& s) { s.HelpShown = false; }},
                    PressCase{"HelpClosesWithoutAReload", kHelp, MouseButton::Right, kStart,
                              [](GameState& s) { s.HelpShown = false; }},
                    PressCase{"HelpClosesOnMiddle", kHelp, MouseButton::Middle, kStart,
                              [](GameState& s) { s.HelpShown = false; }},
                    PressCase{"TitleLeftWithoutAShot", kTitle, MouseButton::Left, kStart,
                              [](GameState& s) { s.Intro = false; }},
                    PressCase{"TitleLeftWithoutADrag", kTitle, MouseButton::Right, kStart,
                              [](GameState& s) { s.Intro = false; }}),
    [](const testing::TestParamInfo<PressCase>& info) { return info.param.Name; });

INSTANTIATE_TEST_SUITE_P(
    Play, MousePress,
    testing::Values(PressCase{"MiddleDoesNothing", [](GameState& s) { TargetAtAim(s, 0); },
                              MouseButton::Middle, kNoCalls, kNothing},
                    PressCase{"RightWithFullMagazineDragsSilently", kNothing, MouseButton::Right,
                              kNoCalls,
                              [](GameState& s) {
                                // The drag anchors at the current aim point. At the default count
                                // of six shells no reload sound plays; five or fewer reload to six
                                // below.
                                s.Dragging = true;
                                s.DragX = kAimX;
                                s.DragY = kAimY;
                              }},
                    PressCase{"RightReloadsAnEmptyMagazine",
                              [](GameState& s) { s.Ammo = 0; },
                              MouseButton::Right,
                              {Wave(wave::Reload)},
                              [](GameState& s) {
                                s.Dragging = true;
                                s.DragX = kAimX;
                                s.DragY = kAimY;
                                s.Ammo = 6;
                              }},
                    PressCase{"RightReloadsFromFive",
                              [](GameState& s) { s.Ammo = 5; },
                              MouseButton::Right,
                              {Wave(wave::Reload)},
                              [](GameState& s) {
                                s.Dragging = true;
                                s.DragX = kAimX;
                                s.DragY = kAimY;
                                s.Ammo = 6;
                              }},
                    PressCase{"RightDuringADragTakesTheNewDragPoint",
                              [](GameState& s) {
                                s.Dragging = true;
                                s.DragX = 1;
                                s.DragY = 2;
                              },
                              MouseButton::Right, kNoCalls,
                              [](GameState& s) {
                                // A second right press moves the anchor to the current aim point
                                // and keeps the drag.
                                s.DragX = kAimX;
                                s.DragY = kAimY;
                              }},
                    PressCase{"EmptyMagazineOnlyClicks",
                              [](GameState& s) {
                                // With no shells, even a target and the bonus under the aim point
                                // stay untouched; only the empty click plays.
                                s.Ammo = 0;
                                TargetAtAim(s, 0);
                                BonusAtAim(s);
                              },
                              MouseButton::Left,
                              {Wave(wave::Empty)},
                              kNothing},
                    PressCase{"LastShellMisses",
                              [](GameState& s) { s.Ammo = 1; },
                              MouseButton::Left,
                              {Wave(wave::Shot), kRecoilOn},
                              [](GameState& s) {
                                // One shell leaves zero, and a miss sets Recoil and switches the
                                // recoil timer on. The next case shows that a miss while Recoil is
                                // already set still requests the timer and takes the default six
                                // shells to five.
                                s.Ammo = 0;
                                s.Recoil = true;
                              }},
                    PressCase{"MissDuringRecoilAsksForTheTimerAgain",
                              [](GameState& s) { s.Recoil = true; },
                              MouseButton::Left,
                              {Wave(wave::Shot), kRecoilOn},
                              [](GameState& s) { s.Ammo = 5; }},
                    PressCase{"NearTargetBeforeFar",
                              [](GameState& s) {
                                // Even target 2 and odd target 5 both cover the aim point, yet
                                // only the odd one falls and scores 1: one shot takes one target.
                                TargetAtAim(s, 2);
                                TargetAtAim(s, 5);
                              },
                              MouseButton::Left,
                              {Wave(wave::Shot), Wave(wave::TargetHit)},
                              [](GameState& s) {
                                s.Ammo = 5;
                                s.Score = 1;
                                s.Targets[5].Falling = true;
                              }},
                    PressCase{"FarTargetScoresTwo",
                              [](GameState& s) {
                                TargetAtAim(s, 2);
                                // The hit resets Frame 6 to 0, and an even target adds 2, so the
                                // score goes from 10 to 12.
                                s.Targets[2].Frame = 6;
                                s.Score = 10;
                              },
                              MouseButton::Left,
                              {Wave(wave::Shot), Wave(wave::TargetHit)},
                              [](GameState& s) {
                                s.Ammo = 5;
                                s.Score = 12;
                                s.Targets[2].Falling = true;
                                s.Targets[2].Frame = 0;
                              }},
                    PressCase{"TargetBeforeBonusAndNoRecoil",
                              [](GameState& s) {
                                // Target 0 takes the shot over the bonus at the same point, and a
                                // target hit requests no recoil timer.
                                TargetAtAim(s, 0);
                                BonusAtAim(s);
                              },
                              MouseButton::Left,
                              {Wave(wave::Shot), Wave(wave::TargetHit)},
                              [](GameState& s) {
                                s.Ammo = 5;
                                s.Score = 2;
                                s.Targets[0].Falling = true;
                              }},
                    PressCase{"BonusHitStillShakes",
                              BonusAtAim,
                              MouseButton::Left,
                              {Wave(wave::Shot), Wave(wave::BonusHit), kRecoilOn},
                              [](GameState& s) {
                                // A bonus hit scores 4, sets BonusFalling and, unlike a target
                                // hit, switches recoil on.
                                s.Ammo = 5;
                                s.Score = 4;
                                s.BonusFalling = true;
                                s.Recoil = true;
                              }},
                    PressCase{"FallingBonusHitAgain",
                              [](GameState& s) {
                                // Already falling with drop 100, the bonus is still hit at its
                                // flight path: the score goes from 4 to 8, and BonusDrop stays 100
                                // because Change leaves it alone.
                                BonusAtAim(s);
                                s.BonusFalling = true;
                                s.BonusDrop = 100;
                                s.Score = 4;
                              },
                              MouseButton::Left,
                              {Wave(wave::Shot), Wave(wave::BonusHit), kRecoilOn},
                              [](GameState& s) {
                                s.Ammo = 5;
                                s.Score = 8;
                                s.Recoil = true;
                              }},
                    PressCase{"FallingTargetHitAgainAtItsPath",
                              [](GameState& s) {
                                // Odd target 3 is falling with drop 150 yet is hit at its path
                                // box, scoring 1. The hit resets Frame 5 to 0 and leaves Falling
                                // and Drop as they were.
                                TargetAtAim(s, 3);
                                s.Targets[3].Falling = true;
                                s.Targets[3].Drop = 150;
                                s.Targets[3].Frame = 5;
                              },
                              MouseButton::Left,
                              {Wave(wave::Shot), Wave(wave::TargetHit)},
                              [](GameState& s) {
                                s.Ammo = 5;
                                s.Score = 1;
                                s.Targets[3].Frame = 0;
                              }},
                    PressCase{"ScoreWraps",
                              [](GameState& s) {
                                TargetAtAim(s, 4);
                                // 65535 plus the 2 scored by even target 4 gives 1, a wrap at
                                // 65536.
                                s.Score = 65535;
                              },
                              MouseButton::Left,
                              {Wave(wave::Shot), Wave(wave::TargetHit)},
                              [](GameState& s) {
                                s.Ammo = 5;
                                s.Score = 1;
                                s.Targets[4].Falling = true;
                              }},
                    PressCase{"ShotDuringADragAimsAtTheCrosshair",
                              [](GameState& s) {
                                // The pointer is at (700, 500) but the drag anchor is the aim
                                // point, so the shot lands on the crosshair and hits target 1.
                                TargetAtAim(s, 1);
                                s.Dragging = true;
                                s.DragX = kAimX;
                                s.DragY = kAimY;
                                s.MouseX = 700;
                                s.MouseY = 500;
                              },
                              MouseButton::Left,
                              {Wave(wave::Shot), Wave(wave::TargetHit)},
                              [](GameState& s) {
                                s.Ammo = 5;
                                s.Score = 1;
                                s.Targets[1].Falling = true;
                              }},
                    PressCase{"ShotDuringADragIgnoresTheHiddenPointer",
                              [](GameState& s) {
                                // The mirror case: the pointer stays over a target and the bonus,
                                // but the anchor (700, 500) is empty sky, so the shot misses and
                                // recoil starts.
                                TargetAtAim(s, 1);
                                BonusAtAim(s);
                                s.Dragging = true;
                                s.DragX = 700;
                                s.DragY = 500;
                              },
                              MouseButton::Left,
                              {Wave(wave::Shot), kRecoilOn},
                              [](GameState& s) {
                                s.Ammo = 5;
                                s.Recoil = true;
                              }}),
    [](const testing::TestParamInfo<PressCase>& info) { return info.param.Name; });

// RightHeld is passed to OnMouseUp as the state of the right button; EndsDrag selects whether the
// expected state and calls include the drag's end.
struct ReleaseCase {
  std::string Name;
  bool Dragging;
  bool RightHeld;
  bool Overlays;  // paused, help and game over all up
  bool EndsDrag;
};

void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << c.Name; }

class MouseRelease : public testing::TestWithParam<ReleaseCase> {};

// The end of a drag puts the aim point and the pointer back where the crosshair stood.
TEST_P(MouseRelease, EndsADragOnlyWithTheRightButtonUp) {
  const ReleaseCase& c = GetParam();
  GameState s = PlayState();
  s.Dragging = c.Dragging;
  // The anchor and the pointer differ, so the move of MouseX and MouseY back to the anchor is
  // visible.
  s.DragX = 300;
  s.DragY = 200;
  s.MouseX = 799;
  s.MouseY = 17;
  // The chained assignment raises or clears all three overlays from the one flag.
  s.Paused = s.HelpShown = s.GameOver = c.Overlays;
  GameState expected = s;
  std::vector<HostCall> calls;
  // Ending a drag clears Dragging, copies the anchor into the aim point and moves the system
  // pointer there with a single Pointer call.
  if (c.EndsDrag) {
    expected.Dragging = false;
    expected.MouseX = 300;
    expected.MouseY = 200;
    calls.push_back(Pointer(300, 200));
  }
  RecordingHost host;
  OnMouseUp(s, host, c.RightHeld);
  EXPECT_THAT(host.Calls, ElementsAreArray(calls));
  EXPECT_THAT(StateDifferences(expected, s), IsEmpty());
}

// A drag ends only when one exists and the right button is no longer held; raised overlays make no
// difference.
INSTANTIATE_TEST_SUITE_P(
    Cases, MouseRelease,
    testing::Values(ReleaseCase{"RightUpEndsTheDrag", true, false, false, true},
                    ReleaseCase{"RightStillHeldKeepsTheDrag", true, true, false, false},
                    ReleaseCase{"NoDragNothing", false, false, false, false},
                    ReleaseCase{"EndsTheDragInEveryMode", true, false, true, true}),
    [](const testing::TestParamInfo<ReleaseCase>& info) { return info.param.Name; });

TEST(MouseMove, RecordsTheAimPointInEveryMode) {
  // Each mode sets one flag on top of play.
  const std::vector<std::function<void(GameState&)>> modes = {
      [](GameState& s) { s.Intro = true; }, [](GameState& s) { s.Paused = true; },
      [](GameState& s) { s.HelpShown = true; }, [](GameState& s) { s.GameOver = true; },
      [](GameState& s) { s.Dragging = true; }};
  for (size_t m = 0; m < modes.size(); ++m) {
    GameState s = PlayState();
    modes[m](s);
    GameState expected = s;
    // Coordinates such as -3 are stored as given, with no clamping.
    expected.MouseX = -3;
    expected.MouseY = 599;
    // OnMouseMove takes no host, so a move can never produce a host call.
    OnMouseMove(s, -3, 599);
    EXPECT_THAT(StateDifferences(expected, s), IsEmpty()) << "mode " << m;
  }
}

// A whole drag: the right press freezes the crosshair, the pointer wanders, a left shot hits what
// the crosshair covers, letting go of the left button keeps the drag, letting go of the right one
// puts everything back on the crosshair.
TEST(MouseDrag, ShootsAtTheCrosshairAndEndsOnIt) {
  GameState s = PlayState();
  TargetAtAim(s, 2);
  RecordingHost host;
  // Starts the drag anchored at (150, 60) with a full magazine, so no reload sound.
  OnMouseDown(s, host, MouseButton::Right);
  // The pointer wanders: MouseX and MouseY follow it, the anchor does not.
  OnMouseMove(s, 650, 20);
  // The shot is aimed at the anchor, so even target 2 still falls.
  OnMouseDown(s, host, MouseButton::Left);
  EXPECT_TRUE(s.Targets[2].Falling);
  // The right button is still held, so the drag and the wandered pointer stay.
  OnMouseUp(s, host, true);
  EXPECT_TRUE(s.Dragging);
  EXPECT_EQ(s.MouseX, 650);
  // The right button is up now: the aim point returns to the anchor and the system pointer is
  // moved there.
  OnMouseUp(s, host, false);
  EXPECT_FALSE(s.Dragging);
  EXPECT_EQ(s.MouseX, kAimX);
  EXPECT_EQ(s.MouseY, kAimY);
  // Shot and hit sounds, then the single pointer move from the drag's end, in that order.
  EXPECT_THAT(host.Calls,
              ElementsAreArray({Wave(wave::Shot), Wave(wave::TargetHit), Pointer(kAimX, kAimY)}));
}

}  // namespace
}  // namespace cirrolux
