#pragma once
// A simulated main window for tests: the game, its three timers on a virtual millisecond clock and
// the input handlers, with no display and no sound. Time only moves when the test says so, so
// minutes of play run in microseconds, and every host call is recorded with its virtual time.
#include <array>
#include <cstdint>
#include <vector>

#include "app/setup.h"
#include "game/game.h"
#include "platform/input_events.h"
#include "platform/timer.h"
#include "tests/support/recording_host.h"

namespace cirrolux::test {

// One input event at a virtual time.
struct SimEvent {
  enum class Kind { MouseMove, MouseDown, MouseUp, Key };
  uint64_t at = 0;
  Kind kind = Kind::Key;
  int32_t x = 0;
  int32_t y = 0;
  MouseButton button = MouseButton::Left;
  bool rightHeld = false;
  KeyEvent key{};
};

inline SimEvent MoveAt(uint64_t at, int32_t x, int32_t y) {
  return {at, SimEvent::Kind::MouseMove, x, y, {}, false, {}};
}
inline SimEvent PressAt(uint64_t at, MouseButton button) {
  return {at, SimEvent::Kind::MouseDown, 0, 0, button, false, {}};
}
inline SimEvent ReleaseAt(uint64_t at, bool rightHeld = false) {
  return {at, SimEvent::Kind::MouseUp, 0, 0, {}, rightHeld, {}};
}
inline SimEvent KeyAt(uint64_t at, uint16_t code, bool alt = false, bool repeat = false) {
  return {at, SimEvent::Kind::Key, 0, 0, {}, false, KeyEvent{code, alt, repeat}};
}

class SimWindow : public RecordingHost {
 public:
  // Created as the game's window is: Timer1 (recoil) stopped, Timer2 (motion) and Timer3 (clock)
  // running from time 0, the first scene dealt and the full time set. The game is on its title.
  explicit SimWindow(const TConfig& config = DefaultConfig(),
                     uint32_t millisecondsOfDay = kFixedTimeOfDay);

  Game& game() { return game_; }
  GameState& state() { return game_.State; }
  uint64_t Now() const { return now_; }
  const Timer& TimerOf(GameTimer timer) const { return timers_[static_cast<size_t>(timer)]; }
  bool WindowClosed() const { return closed_; }

  // Moves the clock on to `ms`, running every tick due on the way in time order; ticks due at the
  // same moment run in the order Timer1, Timer2, Timer3. Nothing runs once the window is closed.
  void RunUntil(uint64_t ms);
  void RunFor(uint64_t ms) { RunUntil(now_ + ms); }

  // Input at the current virtual time.
  void MouseMove(int32_t x, int32_t y);
  void MouseDown(MouseButton button);
  void MouseUp(bool rightHeld = false);
  void KeyDown(const KeyEvent& key);
  void KeyDown(uint16_t code) { KeyDown(KeyEvent{code, false, false}); }

  // Delivers each event at its time, after every tick due by then; events must be in time order.
  void Play(const std::vector<SimEvent>& events);

  void SetTimerEnabled(GameTimer timer, bool enabled) override;
  void CloseMainWindow() override;

 private:
  Game game_;
  std::array<Timer, 3> timers_;
  bool closed_ = false;
};

}  // namespace cirrolux::test
