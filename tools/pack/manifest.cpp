/*
 * Reads a manifest line by line, strips comments and blank lines, checks each item line's field
 * count and index, and returns the lines with their locations. The other helpers then use those
 * locations: ReadItemFile loads the file named by a line and FailAt raises errors against it.
 * WriteManifest produces text in the same shape for extraction.
 */
#include "tools/pack/manifest.h"

#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "platform/formats/list_files.h"
#include "platform/formats/whole_file.h"
#include "tools/cli/cli.h"

namespace cirrolux::pack {

std::vector<ManifestLine> ReadManifest(const std::string& path, size_t fieldCount,
                                       std::string_view layout) {
  const std::vector<uint8_t> bytes = ReadWholeFile(path);
  std::istringstream text(std::string(bytes.begin(), bytes.end()));
  std::vector<ManifestLine> lines;
  std::string content;
  // `number` counts every physical line, blank and comment lines included, so Where points at the
  // real line in the file.
  for (int number = 1; std::getline(text, content); ++number) {
    // When the line has no '#', find returns npos and substr keeps the whole line.
    content = content.substr(0, content.find('#'));
    std::istringstream words(content);
    std::string index;
    if (!(words >> index)) continue;  // blank or comment only

    ManifestLine line{path + ":" + std::to_string(number), {}};
    for (std::string field; words >> field;) line.Fields.push_back(field);
    if (line.Fields.size() != fieldCount) {
      FailAt(line, "expected " + std::string(layout));
    }
    // An index must equal the count of items accepted so far. Lines indexed 0, 1 and 3 fail at the
    // third, with "index 3 where 2 belongs".
    if (cli::ParseNumber(index, kMaxListItems) != lines.size()) {
      FailAt(line, "index " + index + " where " + std::to_string(lines.size()) +
                       " belongs; items are listed in index order from 0, without gaps");
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

void FailAt(const ManifestLine& line, const std::string& message) {
  throw std::runtime_error(line.Where + ": " + message);
}

std::vector<uint8_t> ReadItemFile(const std::string& folder, const ManifestLine& line) {
  const std::string& name = line.Fields.at(0);
  std::vector<uint8_t> bytes = cli::WithContext(
      line.Where, [&] { return ReadWholeFile((std::filesystem::path(folder) / name).string()); });
  if (bytes.size() > kMaxItemBytes) {
    // The shift turns bytes into whole MiB, rounding down.
    FailAt(line, name + " is larger than an item may be (" + std::to_string(kMaxItemBytes >> 20) +
                     " MiB)");
  }
  return bytes;
}

void WriteManifest(const std::string& path, const std::string& header,
                   const std::vector<std::string>& lines) {
  std::string text = header;
  for (const std::string& line : lines) text += line + "\n";
  // The text is written as raw bytes, with no conversion of its line endings.
  WriteWholeFile(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace cirrolux::pack
