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

namespace cirrolux {

inline constexpr uint16_t kListFileVersion = 2;
inline constexpr uint32_t kMaxListItems = 1024;
inline constexpr uint32_t kMaxItemBytes = 32u << 20;  // 32 MiB for one picture or sound
// A whole list file, checksum included. The reader refuses a larger file before reading it, and
// the writers refuse to make one.
inline constexpr uint64_t kMaxListFileBytes = uint64_t{64} << 20;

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

// "file too large (<bytes> bytes; at most 67108864)": the reason a list of that size is refused.
std::string FileTooLargeReason(uint64_t bytes);

// Whole files (whole_file.cpp); errors name the file.
// Reads a file of at most kMaxListFileBytes, the largest file the game reads: a larger one is
// refused from its size alone, before anything is read or allocated ("<path>: " and the reason
// above).
std::vector<uint8_t> ReadWholeFile(const std::string& path);
// Writes the bytes to a new file in the target's folder, syncs it and renames it over `path`, so
// that the old file stays whole until the new one is; a failed write leaves no new file behind. The
// target must be a regular file or missing: a link, a folder or a device is refused and left as
// it is ("Cannot create file <path>: not a regular file"), since renaming over a link would replace
// the link instead of writing where it leads. A replaced file keeps its permissions; a new one gets
// the usual ones (0666 less the umask). Raises FileCreateError.
void WriteWholeFile(const std::string& path, std::span<const uint8_t> bytes);

}  // namespace cirrolux
