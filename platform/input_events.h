#pragma once
// Input events as the game's handlers receive them; the SDL layer builds them from its own events.
#include <cstdint>

namespace cirrolux {

enum class MouseButton { Left, Right, Middle };

struct KeyEvent {
  uint16_t Key = 0;     // virtual-key code (platform/virtual_keys.h)
  bool Alt = false;     // the key went down with Alt held
  bool Repeat = false;  // an auto-repeated key-down
};

}  // namespace cirrolux
