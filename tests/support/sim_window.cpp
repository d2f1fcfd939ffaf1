/*
 * Drives the game from a virtual clock: RunUntil repeatedly picks the earliest due tick among
 * three timers, moves now_ to it, polls that timer and calls its game handler, until none is due
 * by the target time. Input methods go straight to the game's handlers. The overridden host calls
 * record and act: SetTimerEnabled passes now_ to the simulated timer, and CloseMainWindow stops
 * all later ticks and input.
 */
#include "tests/support/sim_window.h"

#include <algorithm>
#include <optional>

#include "game/clock.h"
#include "game/motion.h"
#include "game/scene.h"
#include "input/keyboard.h"
#include "input/mouse.h"

namespace cirrolux::test {

// Timer3 ticks every 1000 ms whatever the config says; TimeLeft is set after the first scene is
// dealt.
SimWindow::SimWindow(const TConfig& config, uint32_t millisecondsOfDay)
    : RecordingHost(millisecondsOfDay),
      timers_{Timer(config.RecoilInterval, false, 0), Timer(config.MotionInterval, true, 0),
              Timer(1000, true, 0)} {
  game_.Config = config;
  GenerateScene(game_, *this);
  game_.State.TimeLeft = config.GameTime;
}

void SimWindow::RunUntil(uint64_t ms) {
  while (!closed_) {
    std::optional<size_t> next;
    uint64_t due = 0;
    for (size_t i = 0; i < timers_.size(); ++i) {
      const std::optional<uint64_t> d = timers_[i].NextDue();
      // Strict < keeps the lower index on a tie: Timer2 and Timer3 both due at 1000 run Timer2
      // first.
      if (d && *d <= ms && (!next || *d < due)) {
        next = i;
        due = *d;
      }
    }
    if (!next) break;
    // max keeps the clock from going back when a tick was due before now_.
    now_ = std::max(now_, due);
    timers_[*next].Poll(now_);
    switch (static_cast<GameTimer>(*next)) {
      case GameTimer::Timer1:
        Timer1Timer(game_.State, *this);
        break;
      case GameTimer::Timer2:
        Timer2Timer(game_);
        break;
      case GameTimer::Timer3:
        Timer3Timer(game_, *this);
        break;
    }
  }
  // With no tick left, the clock still lands on ms, unless it is already past it.
  now_ = std::max(now_, ms);
}

void SimWindow::MouseMove(int32_t x, int32_t y) {
  if (!closed_) DXDrawMouseMove(game_.State, x, y);
}

void SimWindow::MouseDown(MouseButton button) {
  if (!closed_) DXDrawMouseDown(game_.State, *this, button);
}

void SimWindow::MouseUp(bool rightHeld) {
  if (!closed_) DXDrawMouseUp(game_.State, *this, rightHeld);
}

void SimWindow::KeyDown(const KeyEvent& key) {
  if (!closed_) FormKeyDown(game_, *this, key);
}

// Ticks due up to each event's time run before the event, so an event at 500 sees every tick up to
// 500.
void SimWindow::Play(const std::vector<SimEvent>& events) {
  for (const SimEvent& e : events) {
    RunUntil(e.at);
    switch (e.kind) {
      case SimEvent::Kind::MouseMove:
        MouseMove(e.x, e.y);
        break;
      case SimEvent::Kind::MouseDown:
        MouseDown(e.button);
        break;
      case SimEvent::Kind::MouseUp:
        MouseUp(e.rightHeld);
        break;
      case SimEvent::Kind::Key:
        KeyDown(e.key);
        break;
    }
  }
}

void SimWindow::SetTimerEnabled(GameTimer timer, bool enabled) {
  RecordingHost::SetTimerEnabled(timer, enabled);
  timers_[static_cast<size_t>(timer)].SetEnabled(enabled, now_);
}

void SimWindow::CloseMainWindow() {
  RecordingHost::CloseMainWindow();
  closed_ = true;
}

}  // namespace cirrolux::test
