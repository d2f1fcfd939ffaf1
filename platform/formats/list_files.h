#pragma once
// The two list files of the game, as containers of items (docs/formats.md):
//  - "data.dxg", the image list: per item its pattern size, its transparent colour and a PNG
//  picture;
//  - "data.dxw", the wave list: per item a WAV file.
// Each ends in a CRC-32 of everything before it, so that damage anywhere is found before anything
// is decoded. These functions check the checksum and every length before using it and raise
// DataFileError on damaged input; decoding the pictures and sounds themselves, and checking them
// against what the game draws and plays, is left to the loaders (list_checks.h).
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/formats/whole_file.h"

namespace cirrolux {

inline constexpr uint16_t kListFileVersion = 2;
inline constexpr uint32_t kMaxListItems = 1024;
inline constexpr uint32_t kMaxItemBytes = 32u << 20;  // 32 MiB for one picture or sound
// A whole list file, checksum included: no larger than the reader of whole files takes, and the
// writers refuse to make a larger one.
inline constexpr uint64_t kMaxListFileBytes = kMaxWholeFileBytes;

struct ImageListItem {
  uint16_t PatternWidth = 0;       // 0: the whole width of the picture
  uint16_t PatternHeight = 0;      // 0: the whole height of the picture
  uint32_t TransparentColour = 0;  // 0x00RRGGBB; stored as 0 when Transparent is false
  bool Transparent = true;         // whether the transparent colour is left out when drawing
  std::vector<uint8_t> Png;
};

struct WaveListItem {
  std::vector<uint8_t> Wav;
};

// The reason given for a list whose checksum does not match its content.
inline constexpr char kDamagedListReason[] = "damaged (its checksum does not match)";

// Parsing raises DataFileError with a short reason ("not a Cirrolux list file", kDamagedListReason,
// "truncated item 3", ...).
std::vector<ImageListItem> ParseImageList(std::span<const uint8_t> bytes);
std::vector<WaveListItem> ParseWaveList(std::span<const uint8_t> bytes);

std::vector<uint8_t> SerializeImageList(const std::vector<ImageListItem>& items);
std::vector<uint8_t> SerializeWaveList(const std::vector<WaveListItem>& items);

// The checksum a list of these bytes must end in: the CRC-32 of all but its last four bytes (0 for
// fewer than four).
uint32_t ListChecksum(std::span<const uint8_t> list);
// Writes that checksum into the last four bytes, for a list changed in place on purpose.
void SealList(std::span<uint8_t> list);

}  // namespace cirrolux
