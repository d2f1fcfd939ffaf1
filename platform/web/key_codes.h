#pragma once
// The page's key events in the game's terms: KeyboardEvent.code, the physical key whatever the
// layout, to the desktop's virtual-key codes (platform/virtual_keys.h), as the SDL layer gives
// them.
#include <cstdint>
#include <string_view>

namespace cirrolux {

// The virtual-key code of a KeyboardEvent.code, or 0 for a key that has none.
uint16_t VirtualKeyOfCode(std::string_view code);

// Whether the page keeps a key from the browser (preventDefault): the keys the game acts on, so
// that F1 opens no help page, F11 takes no full screen and Alt+Enter reaches the game; every
// other key keeps its browser meaning.
bool GameKeepsKey(uint16_t key, bool alt);

}  // namespace cirrolux
