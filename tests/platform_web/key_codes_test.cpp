// The page's physical key codes as the desktop's virtual-key codes, and the keys kept from the
// browser.
#include <gtest/gtest.h>

#include "platform/virtual_keys.h"
#include "platform/web/key_codes.h"

namespace cirrolux {
namespace {

TEST(PageKeys, CodesGiveTheDesktopsVirtualKeys) {
  struct Case {
    const char* Code;
    uint16_t Key;
  };
  const Case cases[] = {
      {"Enter", vk::Enter},
      {"NumpadEnter", vk::Enter},
      {"Pause", vk::Pause},
      {"Escape", vk::Escape},
      {"F1", vk::F1},
      {"F2", vk::F2},
      {"F4", vk::F4},
      {"F11", vk::F11},
      {"F24", vk::F1 + 23},
      {"KeyP", 'P'},
      {"KeyA", 'A'},
      {"Digit0", '0'},
      {"Digit9", '9'},
      {"Numpad7", vk::Numpad0 + 7},
      {"AltLeft", vk::Alt},
      {"Space", vk::Space},
      {"ArrowLeft", vk::Left},
      {"Backquote", 0xC0},
      {"F25", 0},
      {"F0", 0},
      {"Keya", 0},
      {"KeyAB", 0},
      {"Digit10", 0},
      {"", 0},
      {"Unidentified", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Code);
    EXPECT_EQ(VirtualKeyOfCode(c.Code), c.Key);
  }
}

TEST(PageKeys, TheGameKeepsItsOwnKeysFromTheBrowser) {
  for (const uint16_t key : {vk::F1, vk::F2, vk::F4, vk::F11, vk::Pause, vk::Escape}) {
    EXPECT_TRUE(GameKeepsKey(key, false)) << key;
  }
  EXPECT_TRUE(GameKeepsKey(vk::Enter, true));
  EXPECT_FALSE(GameKeepsKey(vk::Enter, false));
  // F5 reloads and F12 opens the tools, as in any page; P pauses but types nothing.
  EXPECT_FALSE(GameKeepsKey(vk::F1 + 4, false));
  EXPECT_FALSE(GameKeepsKey(vk::F1 + 11, false));
  EXPECT_FALSE(GameKeepsKey('P', false));
}

}  // namespace
}  // namespace cirrolux
