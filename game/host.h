#pragma once
// Everything outside the game state that a rule may ask for. The session implements it; tests use a
// recording fake.
#include <cstdint>

#include "platform/sound.h"

namespace cirrolux {

enum class GameTimer { Recoil, Motion, Countdown };

class GameHost : public WavePlayer {
 public:
  // Enables or disables one of the three game timers, with the Timer rules.
  virtual void SetTimerEnabled(GameTimer timer, bool enabled) = 0;
  // Writes the picture on the display to the next free "Screen<n>.bmp".
  virtual void SaveScreen() = 0;
  // Switches between full screen and the window (Alt+Enter).
  virtual void ToggleDisplayMode() = 0;
  // Closes the main window, which ends the program.
  virtual void CloseMainWindow() = 0;
  // Puts the system pointer on a point of the display (display pixels).
  virtual void SetPointer(int32_t x, int32_t y) = 0;
  // Milliseconds since midnight, local time: the seed of every new scene.
  virtual uint32_t MillisecondsOfDay() = 0;
};

}  // namespace cirrolux
