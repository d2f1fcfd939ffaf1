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
constexpr uint16_t Numpad0 = 0x60;  // up to Numpad9 = 0x69
constexpr uint16_t F1 = 0x70;       // F1..F24 are consecutive
constexpr uint16_t F2 = 0x71;
constexpr uint16_t F4 = 0x73;
constexpr uint16_t F11 = 0x7A;
constexpr uint16_t NumLock = 0x90;
constexpr uint16_t ScrollLock = 0x91;

}  // namespace cirrolux::vk
// NOLINTEND(readability-identifier-naming)
