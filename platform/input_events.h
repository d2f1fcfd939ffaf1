#pragma once
// What the main window hands the game: its input, already in the game's terms (virtual-key codes,
// display-surface pixels), and the requests of the desktop around it.
#include <cstdint>
#include <variant>

namespace cirrolux {

enum class MouseButton { Left, Right, Middle };

struct KeyEvent {
  uint16_t Key = 0;     // virtual-key code (platform/virtual_keys.h); 0 for a key that has none
  bool Alt = false;     // the key went down with Alt held
  bool Repeat = false;  // an auto-repeated key-down
};

struct MouseMove {
  int32_t X = 0;  // display-surface pixels, clamped to the surface
  int32_t Y = 0;
};

struct MouseDown {
  MouseButton Button = MouseButton::Left;
};

struct MouseUp {
  bool RightHeld = false;  // the right button is still held after this release
};

// The desktop asks the game to end: the window's close button, the session ending, a signal.
struct CloseRequest {};

// The main window gained or lost the keyboard focus.
struct FocusChange {
  bool Focused = false;
};

using WindowEvent =
    std::variant<KeyEvent, MouseMove, MouseDown, MouseUp, CloseRequest, FocusChange>;

}  // namespace cirrolux
