#pragma once
// CRC-32 as zlib, PNG and ZIP compute it (reflected polynomial 0xEDB88320, initial and final value
// 0xFFFFFFFF): the checksum of the game's list files.
#include <cstdint>
#include <span>

namespace cirrolux {

uint32_t Crc32(std::span<const uint8_t> bytes);

}  // namespace cirrolux
