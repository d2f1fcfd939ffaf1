/*
 * Maps KeyboardEvent.code strings to virtual-key codes. An exact match in the table is tried
 * first, then the numbered families Key A–Z, Digit, Numpad and F are parsed from their suffixes.
 * Anything else yields 0. GameKeepsKey separately chooses which keys the page keeps from the
 * browser.
 */
#include "platform/web/key_codes.h"

#include <charconv>

#include "platform/virtual_keys.h"

namespace cirrolux {

namespace {

struct NamedKey {
  std::string_view Code;
  uint16_t Key;
};

// Left and right Shift, Control and Alt, and both Enter keys each share one code, so the game
// cannot tell them apart. The table is searched in order and the first match wins.
constexpr NamedKey kNamedKeys[] = {
    {"Backspace", vk::Back},
    {"Tab", vk::Tab},
    {"Enter", vk::Enter},
    {"NumpadEnter", vk::Enter},
    {"ShiftLeft", vk::Shift},
    {"ShiftRight", vk::Shift},
    {"ControlLeft", vk::Control},
    {"ControlRight", vk::Control},
    {"AltLeft", vk::Alt},
    {"AltRight", vk::Alt},
    {"Pause", vk::Pause},
    {"CapsLock", vk::CapsLock},
    {"Escape", vk::Escape},
    {"Space", vk::Space},
    {"PageUp", vk::PageUp},
    {"PageDown", vk::PageDown},
    {"End", vk::End},
    {"Home", vk::Home},
    {"ArrowLeft", vk::Left},
    {"ArrowUp", vk::Up},
    {"ArrowRight", vk::Right},
    {"ArrowDown", vk::Down},
    {"PrintScreen", vk::PrintScreen},
    {"Insert", vk::Insert},
    {"Delete", vk::Delete},
    {"MetaLeft", vk::LeftWindows},
    {"MetaRight", vk::RightWindows},
    {"ContextMenu", vk::Menu},
    {"NumpadMultiply", vk::NumpadMultiply},
    {"NumpadAdd", vk::NumpadAdd},
    {"NumpadSubtract", vk::NumpadSubtract},
    {"NumpadDecimal", vk::NumpadDecimal},
    {"NumpadDivide", vk::NumpadDivide},
    {"NumLock", vk::NumLock},
    {"ScrollLock", vk::ScrollLock},
    {"Semicolon", vk::Semicolon},
    {"Equal", vk::Equals},
    {"Comma", vk::Comma},
    {"Minus", vk::Minus},
    {"Period", vk::Period},
    {"Slash", vk::Slash},
    {"Backquote", vk::Grave},
    {"BracketLeft", vk::LeftBracket},
    {"Backslash", vk::Backslash},
    {"BracketRight", vk::RightBracket},
    {"Quote", vk::Apostrophe},
    {"IntlBackslash", vk::ExtraBackslash},
};

// The number after `prefix` in `code`, when `code` is the prefix and a number in 0..most.
int NumberAfter(std::string_view code, std::string_view prefix, int most) {
  // At least one character must follow the prefix, so "Digit" alone returns -1.
  if (code.size() <= prefix.size() || code.substr(0, prefix.size()) != prefix) return -1;
  int n = -1;
  const char* end = code.data() + code.size();
  const auto [stop, error] = std::from_chars(code.data() + prefix.size(), end, n);
  // from_chars must consume the whole rest, so "F1x" fails. Leading zeros parse ("F01" gives 1),
  // while "F-1" parses to -1 and fails the range check.
  return error == std::errc() && stop == end && n >= 0 && n <= most ? n : -1;
}

}  // namespace

uint16_t VirtualKeyOfCode(std::string_view code) {
  for (const NamedKey& named : kNamedKeys) {
    if (named.Code == code) return named.Key;
  }
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z') {
    // Letter codes equal their ASCII values: "KeyQ" gives 0x51.
    return static_cast<uint16_t>(code[3]);
  }
  if (const int digit = NumberAfter(code, "Digit", 9); digit >= 0) {
    return static_cast<uint16_t>('0' + digit);
  }
  if (const int digit = NumberAfter(code, "Numpad", 9); digit >= 0) {
    // "Numpad7" gives 0x60 + 7 = 0x67; "NumpadAdd" already matched the table, and it would fail
    // parsing here anyway.
    return static_cast<uint16_t>(vk::Numpad0 + digit);
  }
  // "F0" parses but fails f >= 1; "F12" gives 0x70 + 11 = 0x7B.
  if (const int f = NumberAfter(code, "F", 24); f >= 1) {
    return static_cast<uint16_t>(vk::F1 + f - 1);
  }
  return 0;
}

bool GameKeepsKey(uint16_t key, bool alt) {
  switch (key) {
    case vk::F1:
    case vk::F2:
    case vk::F4:
    case vk::F11:
    case vk::Pause:
    case vk::Escape: return true;
    // Enter is kept only while Alt is held, for Alt+Enter; plain Enter keeps its browser meaning.
    case vk::Enter: return alt;
    default: return false;
  }
}

}  // namespace cirrolux
