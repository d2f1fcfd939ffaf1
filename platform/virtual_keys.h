#pragma once
// Key codes as the game's key handler sees them: the classic desktop virtual-key numbers. The SDL
// layer translates its key events into these at the edge.
#include <cstdint>

// The key codes are PascalCase names of things, like enumerators, yet plain integers, since the
// handler compares and indexes by them (docs/style.md); the constant naming rule does not apply.
// NOLINTBEGIN(readability-identifier-naming)
namespace cirrolux::vk {

constexpr uint16_t Back = 0x08;
constexpr uint16_t Tab = 0x09;
constexpr uint16_t Enter = 0x0D;
constexpr uint16_t Shift = 0x10;
constexpr uint16_t Control = 0x11;
constexpr uint16_t Alt = 0x12;
constexpr uint16_t Pause = 0x13;
constexpr uint16_t CapsLock = 0x14;
constexpr uint16_t Escape = 0x1B;
constexpr uint16_t Space = 0x20;
constexpr uint16_t PageUp = 0x21;
constexpr uint16_t PageDown = 0x22;
constexpr uint16_t End = 0x23;
constexpr uint16_t Home = 0x24;
constexpr uint16_t Left = 0x25;
constexpr uint16_t Up = 0x26;
constexpr uint16_t Right = 0x27;
constexpr uint16_t Down = 0x28;
constexpr uint16_t PrintScreen = 0x2C;
constexpr uint16_t Insert = 0x2D;
constexpr uint16_t Delete = 0x2E;
// '0'..'9' are 0x30..0x39 and 'A'..'Z' are 0x41..0x5A.
constexpr uint16_t LeftWindows = 0x5B;
constexpr uint16_t RightWindows = 0x5C;
constexpr uint16_t Menu = 0x5D;
constexpr uint16_t Numpad0 = 0x60;  // up to Numpad9 = 0x69
constexpr uint16_t NumpadMultiply = 0x6A;
constexpr uint16_t NumpadAdd = 0x6B;
constexpr uint16_t NumpadSubtract = 0x6D;
constexpr uint16_t NumpadDecimal = 0x6E;
constexpr uint16_t NumpadDivide = 0x6F;
constexpr uint16_t F1 = 0x70;  // F1..F24 are consecutive
constexpr uint16_t F2 = 0x71;
constexpr uint16_t F4 = 0x73;
constexpr uint16_t F11 = 0x7A;
constexpr uint16_t NumLock = 0x90;
constexpr uint16_t ScrollLock = 0x91;
// The punctuation keys, named after what they print at their place on a US keyboard, and the
// extra key beside the left Shift of European keyboards.
constexpr uint16_t Semicolon = 0xBA;
constexpr uint16_t Equals = 0xBB;
constexpr uint16_t Comma = 0xBC;
constexpr uint16_t Minus = 0xBD;
constexpr uint16_t Period = 0xBE;
constexpr uint16_t Slash = 0xBF;
constexpr uint16_t Grave = 0xC0;
constexpr uint16_t LeftBracket = 0xDB;
constexpr uint16_t Backslash = 0xDC;
constexpr uint16_t RightBracket = 0xDD;
constexpr uint16_t Apostrophe = 0xDE;
constexpr uint16_t ExtraBackslash = 0xE2;

}  // namespace cirrolux::vk
// NOLINTEND(readability-identifier-naming)
