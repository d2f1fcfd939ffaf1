/*
 * Drives OnKeyDown through a table of keys in each mode (title, play, paused, help, help over a
 * pause and game over). For each key it checks three things: the exact sequence of host calls, the
 * number of time queries, and that the resulting state equals an expected one. The expected state
 * is a copy of the starting game on which NewGame runs as many times as the case asks, against a
 * separate recording host, before the case's own Change is applied. Seq and the shared call lists
 * build the expected sequences from pieces: the cue, starting or stopping the timers, a
 * screenshot, a display toggle and a close.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "game/scene.h"
#include "input/keyboard.h"
#include "platform/catalogue.h"
#include "platform/virtual_keys.h"
#include "tests/support/busy_state.h"
#include "tests/support/recording_host.h"
#include "tests/support/state_diff.h"

namespace cirrolux {
namespace {

using test::AllTimers;
using test::Close;
using test::HostCall;
using test::RecordingHost;
using test::Screenshot;
using test::StateDifferences;
using test::Toggle;
using test::Wave;
using testing::ElementsAreArray;
using testing::IsEmpty;

// Concatenates the parts in the given order, so Seq({kStart, kClose}) expects the timers started
// before the close.
std::vector<HostCall> Seq(std::initializer_list<std::vector<HostCall>> parts) {
  std::vector<HostCall> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Built once at namespace scope. AllTimers supplies the whole start or stop sequence, so a case
// can expect every timer switched at once.
const std::vector<HostCall> kNone;
const std::vector<HostCall> kStart = AllTimers(true);
const std::vector<HostCall> kStop = AllTimers(false);
const std::vector<HostCall> kCue = {Wave(wave::Cue)};
const std::vector<HostCall> kShot = {Screenshot()};
const std::vector<HostCall> kToggle = {Toggle()};
const std::vector<HostCall> kClose = {Close()};

// Key events are {code, second flag, Repeat}. AltKey sets the second flag, which the Alt+Enter and
// Alt+P cases use, and Repeated marks an auto-repeated key-down.
KeyEvent Key(uint16_t code) { return {code, false, false}; }
KeyEvent AltKey(uint16_t code) { return {code, true, false}; }
KeyEvent Repeated(KeyEvent key) {
  key.Repeat = true;
  return key;
}
constexpr uint16_t kLetterA = 0x41;
constexpr uint16_t kLetterP = 0x50;  // the Pause key of keyboards without one
constexpr uint16_t kNoCode = 0;      // a key of the layout that no virtual-key code names

// Arrange sets the mode before the snapshot. NewGames counts the new games the key must deal and
// is also checked against the host's time queries. Change applies whatever else the key alters, on
// top of those new games.
struct KeyCase {
  std::string Name;
  std::function<void(GameState&)> Arrange;
  KeyEvent Key;
  std::vector<HostCall> Calls;
  int NewGames;
  std::function<void(GameState&)> Change;  // beyond the new games: what the key must change
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.Name; }

class KeyDown : public testing::TestWithParam<KeyCase> {};

// Starts from test::BusyState with Dragging cleared, then lets the case's Arrange add the mode.
TEST_P(KeyDown, FollowsTheSteps) {
  const KeyCase& c = GetParam();
  Game game;
  game.Settings.GameTime = 60;
  game.State = test::BusyState();
  game.State.Dragging = false;
  c.Arrange(game.State);
  // The copy is taken after Arrange, so the mode itself is part of the expected state and only the
  // key's effects are diffed.
  Game expected = game;
  // This host only absorbs the calls NewGame makes while the expected state is being built; those
  // calls are never compared.
  RecordingHost oracle;
  // The new games run before Change, so Change edits the state after them; the game-over cases
  // rely on this to clear GameOver after NewGame.
  for (int i = 0; i < c.NewGames; ++i) NewGame(expected, oracle);
  c.Change(expected.State);

  RecordingHost host;
  OnKeyDown(game, host, c.Key);

  EXPECT_THAT(host.Calls, ElementsAreArray(c.Calls));
  // The test expects exactly one time query per dealt game, so this counts the new games on the
  // real host.
  EXPECT_EQ(host.TimeQueries, c.NewGames) << "new scenes dealt";
  EXPECT_THAT(StateDifferences(expected.State, game.State), IsEmpty());
}

// No change beyond the new games.
const auto kSame = [](GameState&) {};
const auto kTitle = [](GameState& s) { s.Intro = true; };
const auto kLeaveTitle = [](GameState& s) { s.Intro = false; };

// On the title every key except F11 leaves with the cue and then the timers started, including a
// key with no code and Alt pressed alone. Alt+Enter toggles the display before leaving, and F11
// only saves a screenshot and keeps the title.
INSTANTIATE_TEST_SUITE_P(
    Title, KeyDown,
    testing::Values(
        KeyCase{"EscOnlyLeaves", kTitle, Key(vk::Escape), Seq({kCue, kStart}), 0, kLeaveTitle},
        KeyCase{"F1OnlyLeaves", kTitle, Key(vk::F1), Seq({kCue, kStart}), 0, kLeaveTitle},
        KeyCase{"F2OnlyLeaves", kTitle, Key(vk::F2), Seq({kCue, kStart}), 0, kLeaveTitle},
        KeyCase{"F4OnlyLeaves", kTitle, Key(vk::F4), Seq({kCue, kStart}), 0, kLeaveTitle},
        KeyCase{"PauseOnlyLeaves", kTitle, Key(vk::Pause), Seq({kCue, kStart}), 0, kLeaveTitle},
        KeyCase{"LetterPOnlyLeaves", kTitle, Key(kLetterP), Seq({kCue, kStart}), 0, kLeaveTitle},
        KeyCase{"LetterLeaves", kTitle, Key(kLetterA), Seq({kCue, kStart}), 0, kLeaveTitle},
        KeyCase{"KeyWithoutCodeLeaves", kTitle, Key(kNoCode), Seq({kCue, kStart}), 0, kLeaveTitle},
        KeyCase{"AltAloneLeaves", kTitle, AltKey(vk::Alt), Seq({kCue, kStart}), 0, kLeaveTitle},
        KeyCase{"AltEnterSwitchesAndLeaves", kTitle, AltKey(vk::Enter),
                Seq({kToggle, kCue, kStart}), 0, kLeaveTitle},
        // A mend, not the key handler's own rule, which makes no difference between a first and a
        // repeated key-down: held down, Alt+Enter would flip the display with every repeat
        // (docs/robustness.md, "Deliberate mends"). The repeat still acts as any other key.
        KeyCase{"MendRepeatedAltEnterOnlyLeaves", kTitle, Repeated(AltKey(vk::Enter)),
                Seq({kCue, kStart}), 0, kLeaveTitle},
        KeyCase{"F11SavesAndStays", kTitle, Key(vk::F11), kShot, 0, kSame}),
    [](const testing::TestParamInfo<KeyCase>& info) { return info.param.Name; });

// In play, letters, Enter without Alt and keys with no code do nothing. F2 flips AltSky whichever
// way it stands. F4 deals a new game with no host call, even when repeated. F1, Pause, P and Alt+P
// play the cue and stop the timers, and Esc asks to close.
INSTANTIATE_TEST_SUITE_P(
    Play, KeyDown,
    testing::Values(KeyCase{"AltEnterSwitches", kSame, AltKey(vk::Enter), kToggle, 0, kSame},
                    // The mend above: a held Alt+Enter switches once, at its first key-down.
                    KeyCase{"MendRepeatedAltEnterDoesNotSwitchBack", kSame,
                            Repeated(AltKey(vk::Enter)), kNone, 0, kSame},
                    KeyCase{"EnterAloneNothing", kSame, Key(vk::Enter), kNone, 0, kSame},
                    KeyCase{"LetterNothing", kSame, Key(kLetterA), kNone, 0, kSame},
                    KeyCase{"KeyWithoutCodeNothing", kSame, Key(kNoCode), kNone, 0, kSame},
                    KeyCase{"F2TogglesTheSky", kSame, Key(vk::F2), kNone, 0,
                            [](GameState& s) { s.AltSky = !s.AltSky; }},
                    KeyCase{"F2BackAgain", [](GameState& s) { s.AltSky = false; }, Key(vk::F2),
                            kNone, 0, [](GameState& s) { s.AltSky = true; }},
                    KeyCase{"F4NewGame", kSame, Key(vk::F4), kNone, 1, kSame},
                    KeyCase{"RepeatedF4NewGameToo", kSame, Repeated(Key(vk::F4)), kNone, 1, kSame},
                    KeyCase{"F1OpensHelp", kSame, Key(vk::F1), Seq({kCue, kStop}), 0,
                            [](GameState& s) { s.HelpShown = true; }},
                    KeyCase{"PausePauses", kSame, Key(vk::Pause), Seq({kCue, kStop}), 0,
                            [](GameState& s) { s.Paused = true; }},
                    KeyCase{"LetterPPauses", kSame, Key(kLetterP), Seq({kCue, kStop}), 0,
                            [](GameState& s) { s.Paused = true; }},
                    KeyCase{"AltPPausesToo", kSame, AltKey(kLetterP), Seq({kCue, kStop}), 0,
                            [](GameState& s) { s.Paused = true; }},
                    KeyCase{"LetterONothing", kSame, Key(kLetterP - 1), kNone, 0, kSame},
                    KeyCase{"F11Saves", kSame, Key(vk::F11), kShot, 0, kSame},
                    KeyCase{"EscCloses", kSame, Key(vk::Escape), kClose, 0, kSame}),
    [](const testing::TestParamInfo<KeyCase>& info) { return info.param.Name; });

const auto kPaused = [](GameState& s) { s.Paused = true; };

// While paused, Pause and P resume by starting the timers without a cue, repeats included. F4
// deals a new game but leaves the timers stopped, and F1 opens help over the pause with the same
// cue and stop as in play.
INSTANTIATE_TEST_SUITE_P(
    Paused, KeyDown,
    testing::Values(KeyCase{"PauseResumes", kPaused, Key(vk::Pause), kStart, 0,
                            [](GameState& s) { s.Paused = false; }},
                    KeyCase{"LetterPResumes", kPaused, Key(kLetterP), kStart, 0,
                            [](GameState& s) { s.Paused = false; }},
                    KeyCase{"RepeatedLetterPResumesToo", kPaused, Repeated(Key(kLetterP)), kStart,
                            0, [](GameState& s) { s.Paused = false; }},
                    KeyCase{"F2Acts", kPaused, Key(vk::F2), kNone, 0,
                            [](GameState& s) { s.AltSky = !s.AltSky; }},
                    KeyCase{"F4NewGameStaysFrozen", kPaused, Key(vk::F4), kNone, 1, kSame},
                    KeyCase{"F11Saves", kPaused, Key(vk::F11), kShot, 0, kSame},
                    KeyCase{"EscCloses", kPaused, Key(vk::Escape), kClose, 0, kSame},
                    KeyCase{"AltEnterSwitches", kPaused, AltKey(vk::Enter), kToggle, 0, kSame},
                    KeyCase{"F1HelpOverThePause", kPaused, Key(vk::F1), Seq({kCue, kStop}), 0,
                            [](GameState& s) { s.HelpShown = true; }}),
    [](const testing::TestParamInfo<KeyCase>& info) { return info.param.Name; });

// Help alone: any key closes it and starts the timers.
const auto kHelp = [](GameState& s) { s.HelpShown = true; };
const auto kCloseHelp = [](GameState& s) { s.HelpShown = false; };
// Both flags are set so the cases can show that closing help over a pause does not resume the
// game.
const auto kHelpOverPause = [](GameState& s) {
  s.HelpShown = true;
  s.Paused = true;
};

// A key closes help by starting the timers first, then acts as it would in play. F1 gives start,
// cue, stop and ends with help shown again; Esc starts the timers before closing, and F11 before
// the screenshot.
INSTANTIATE_TEST_SUITE_P(
    Help, KeyDown,
    testing::Values(
        KeyCase{"LetterCloses", kHelp, Key(kLetterA), kStart, 0, kCloseHelp},
        KeyCase{"KeyWithoutCodeCloses", kHelp, Key(kNoCode), kStart, 0, kCloseHelp},
        KeyCase{"F1ClosesAndOpensAgain", kHelp, Key(vk::F1), Seq({kStart, kCue, kStop}), 0, kSame},
        KeyCase{"PauseClosesAndPauses", kHelp, Key(vk::Pause), Seq({kStart, kCue, kStop}), 0,
                [](GameState& s) {
                  s.HelpShown = false;
                  s.Paused = true;
                }},
        KeyCase{"LetterPClosesAndPauses", kHelp, Key(kLetterP), Seq({kStart, kCue, kStop}), 0,
                [](GameState& s) {
                  s.HelpShown = false;
                  s.Paused = true;
                }},
        KeyCase{"EscClosesHelpThenWindow", kHelp, Key(vk::Escape), Seq({kStart, kClose}), 0,
                kCloseHelp},
        KeyCase{"F4ClosesWithANewGame", kHelp, Key(vk::F4), kStart, 1, kCloseHelp},
        KeyCase{"F11ClosesAndSaves", kHelp, Key(vk::F11), Seq({kStart, kShot}), 0, kCloseHelp},
        // Over the pause the game stays frozen until Pause is pressed.
        KeyCase{"OverPauseLetterClosesFrozen", kHelpOverPause, Key(kLetterA), kNone, 0, kCloseHelp},
        KeyCase{"OverPauseF4NewGameFrozen", kHelpOverPause, Key(vk::F4), kNone, 1, kCloseHelp},
        KeyCase{"OverPausePauseResumes", kHelpOverPause, Key(vk::Pause), kStart, 0,
                [](GameState& s) {
                  s.HelpShown = false;
                  s.Paused = false;
                }},
        KeyCase{"OverPauseLetterPResumes", kHelpOverPause, Key(kLetterP), kStart, 0,
                [](GameState& s) {
                  s.HelpShown = false;
                  s.Paused = false;
                }},
        KeyCase{"OverPauseF1ReopensFrozen", kHelpOverPause, Key(vk::F1), Seq({kCue, kStop}), 0,
                kSame}),
    [](const testing::TestParamInfo<KeyCase>& info) { return info.param.Name; });

// Game over with no time left, the state a finished round ends in.
const auto kOver = [](GameState& s) {
  s.GameOver = true;
  s.TimeLeft = 0;
};
// Clears only GameOver; the rest of the expected state comes from NewGame.
const auto kResume = [](GameState& s) { s.GameOver = false; };

// Any key first deals a new game and clears GameOver, then acts as in play. F4 therefore deals two
// games, Pause and P pause the new game, F1 opens help over it, and Esc, F11 and Alt+Enter each
// add only their own call. Leaving game over makes no host call of its own.
INSTANTIATE_TEST_SUITE_P(
    GameOver, KeyDown,
    testing::Values(KeyCase{"LetterNewGame", kOver, Key(kLetterA), kNone, 1, kResume},
                    KeyCase{"KeyWithoutCodeNewGame", kOver, Key(kNoCode), kNone, 1, kResume},
                    KeyCase{"F4TwoNewGames", kOver, Key(vk::F4), kNone, 2, kResume},
                    KeyCase{"PausePausesTheNewGame", kOver, Key(vk::Pause), Seq({kCue, kStop}), 1,
                            [](GameState& s) {
                              s.GameOver = false;
                              s.Paused = true;
                            }},
                    KeyCase{"LetterPPausesTheNewGame", kOver, Key(kLetterP), Seq({kCue, kStop}), 1,
                            [](GameState& s) {
                              s.GameOver = false;
                              s.Paused = true;
                            }},
                    KeyCase{"F1HelpOverTheNewGame", kOver, Key(vk::F1), Seq({kCue, kStop}), 1,
                            [](GameState& s) {
                              s.GameOver = false;
                              s.HelpShown = true;
                            }},
                    KeyCase{"EscNewGameThenClose", kOver, Key(vk::Escape), kClose, 1, kResume},
                    KeyCase{"F11NewGameThenSave", kOver, Key(vk::F11), kShot, 1, kResume},
                    KeyCase{"AltEnterSwitchesFirst", kOver, AltKey(vk::Enter), kToggle, 1,
                            kResume}),
    [](const testing::TestParamInfo<KeyCase>& info) { return info.param.Name; });

}  // namespace
}  // namespace cirrolux
