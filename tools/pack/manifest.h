#pragma once
// The manifest of a folder of pictures or sounds: a text file with one item a line, in index order
// from 0, its fields separated by blanks; '#' starts a comment that runs to the end of the line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cirrolux::pack {

struct ManifestLine {
  std::string Where;                // "<manifest>:<line number>", the start of every error about it
  std::vector<std::string> Fields;  // the fields after the index
};

// Reads the manifest at `path`: every item line holds its index and then `fieldCount` fields, and
// the indices run 0, 1, 2, ... The errors name the manifest and the line, and show `layout`, how a
// line is made up, where a line does not fit it.
std::vector<ManifestLine> ReadManifest(const std::string& path, size_t fieldCount,
                                       std::string_view layout);

// Raises the error "<where>: <message>" about one line.
[[noreturn]] void FailAt(const ManifestLine& line, const std::string& message);

// The bytes of the file named by the line's first field, relative to `folder`; an item too large
// for a list is refused here, naming the file.
std::vector<uint8_t> ReadItemFile(const std::string& folder, const ManifestLine& line);

// Writes a manifest: `header`, comment lines that explain the fields, then one line an item.
void WriteManifest(const std::string& path, const std::string& header,
                   const std::vector<std::string>& lines);

}  // namespace cirrolux::pack
