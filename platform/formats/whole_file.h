#pragma once
// Whole files, read and written with the system's own calls: the game's lists and settings, the
// tools' outputs. A file's size is known before it is read, and a file is replaced only by a
// rename, never written in place. Errors name the file.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace cirrolux {

// The largest file read whole. The list files are the largest the game reads, and their writers
// keep them within it (list_files.h).
inline constexpr uint64_t kMaxWholeFileBytes = uint64_t{64} << 20;

// "file too large (<bytes> bytes; at most 67108864)": the reason a file of that size is refused.
std::string FileTooLargeReason(uint64_t bytes);

// Reads a file of at most kMaxWholeFileBytes: a larger one is refused from its size alone, before
// anything is read or allocated ("<path>: " and the reason above). Raises DataFileError.
std::vector<uint8_t> ReadWholeFile(const std::string& path);

// Writes the bytes to a new file in the target's folder, syncs it and renames it over `path`, so
// that the old file stays whole until the new one is; a failed write leaves no new file behind. The
// target must be a regular file or missing: a link, a folder or a device is refused and left as
// it is ("Cannot create file <path>: not a regular file"), since renaming over a link would replace
// the link instead of writing where it leads. A replaced file keeps its permissions; a new one gets
// the usual ones (0666 less the umask). Raises FileCreateError.
void WriteWholeFile(const std::string& path, std::span<const uint8_t> bytes);

}  // namespace cirrolux
