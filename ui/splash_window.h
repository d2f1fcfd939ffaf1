#pragma once
// The splash screen: a small borderless window with the game's picture, shown while the lists load.
#include <cstdint>
#include <functional>

namespace cirrolux {

class SplashScreen {
 public:
  // Shows the 300 x 200 splash picture centred on the screen with a raised outer and a lowered
  // inner frame, runs `onRun` at once, then keeps the splash up for `delayMs` counted from the end
  // of `onRun`, calling `pump` to handle pending messages throughout (at least once) and sleeping
  // until `nextDue()` or the end of the delay in between. An error from `onRun` closes the splash
  // and goes on to the caller.
  static void Run(uint32_t delayMs, const std::function<void()>& onRun,
                  const std::function<void()>& pump, const std::function<uint64_t()>& nextDue,
                  const std::function<uint64_t()>& clock);
};

}  // namespace cirrolux
