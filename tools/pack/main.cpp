// cirrolux-pack: builds the game's image list and wave list from folders of PNG and WAV files,
// lists what a list holds and takes a list apart again.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/formats/list_files.h"
#include "platform/formats/whole_file.h"
#include "tools/cli/cli.h"
#include "tools/pack/commands.h"

namespace cirrolux::pack {
namespace {

constexpr char kUsage[] =
    "usage: cirrolux-pack images FOLDER OUT.dxg   build an image list from FOLDER/images.txt\n"
    "       cirrolux-pack waves FOLDER OUT.dxw    build a wave list from FOLDER/waves.txt\n"
    "       cirrolux-pack list FILE               show the items of an image or wave list\n"
    "       cirrolux-pack extract FILE FOLDER     write the items of a list and its manifest\n"
    "                                             into FOLDER, which must be new or empty\n";

enum class ListKind { Images, Waves };

// Which list a file is, by its magic (docs/formats.md).
ListKind KindOf(const std::string& file, const std::vector<uint8_t>& bytes) {
  // Both magics are four bytes, so a file shorter than that is never taken for a list and falls
  // through to the error.
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "CXIL", 4) == 0) return ListKind::Images;
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "CXWL", 4) == 0) return ListKind::Waves;
  throw std::runtime_error(file + ": neither an image list nor a wave list");
}

// Extracting never writes over a file: the folder is made, or must be empty.
void PrepareEmptyFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  if (!fs::exists(folder)) {
    fs::create_directories(folder);
  } else if (!fs::is_directory(folder)) {
    throw std::runtime_error(folder + " is a file, not a folder");
  } else if (!fs::is_empty(folder)) {
    throw std::runtime_error(folder + " is not empty; extract into a new or empty folder");
  }
}

// The line before the items: what the list is and the checksum it passed.
void ListSummary(const char* kind, size_t count, const std::vector<uint8_t>& bytes) {
  std::printf("%s, %zu items, checksum %08X\n", kind, count,
              static_cast<unsigned>(ListChecksum(bytes)));
}

// A null `folder` means list only; otherwise the items go into that folder. KindOf throws on an
// unknown magic, so the else branch handles wave lists only.
void ListOrExtract(const std::string& file, const std::string* folder) {
  const std::vector<uint8_t> bytes = ReadWholeFile(file);
  if (KindOf(file, bytes) == ListKind::Images) {
    // The list is parsed before any output, so a list that does not parse prints nothing and
    // creates no folder.
    const auto items = cli::WithContext(file, [&] { return ParseImageList(bytes); });
    if (folder == nullptr) {
      ListSummary("image list", items.size(), bytes);
      // ListImages returns void, so this both prints the items and ends the listing path.
      return ListImages(file, items);
    }
    // The folder is checked or created only after the list has parsed, so a broken list leaves no
    // new folder behind. Items are written only into a folder that is new or was empty.
    PrepareEmptyFolder(*folder);
    ExtractImages(items, *folder);
  } else {
    const auto items = cli::WithContext(file, [&] { return ParseWaveList(bytes); });
    if (folder == nullptr) {
      ListSummary("wave list", items.size(), bytes);
      return ListWaves(file, items);
    }
    PrepareEmptyFolder(*folder);
    ExtractWaves(items, *folder);
  }
}

// Each command must have its exact argument count. A known command with the wrong count and an
// unknown command both raise a UsageError, with different messages.
void Run(const std::vector<std::string>& args) {
  // No arguments leave `command` empty, which reaches the last branch with an empty message.
  const std::string command = args.empty() ? "" : args[0];
  if (command == "images" && args.size() == 3) {
    PackImages(args[1], args[2]);
  } else if (command == "waves" && args.size() == 3) {
    PackWaves(args[1], args[2]);
  } else if (command == "list" && args.size() == 2) {
    ListOrExtract(args[1], nullptr);
  } else if (command == "extract" && args.size() == 3) {
    // For extract, args[2] is passed by address, which tells ListOrExtract to extract rather than
    // list.
    ListOrExtract(args[1], &args[2]);
  } else if (command == "images" || command == "waves" || command == "list" ||
             command == "extract") {
    throw cli::UsageError("wrong number of arguments for " + command);
  } else {
    // An empty command gives an empty message, so only the usage text shows.
    throw cli::UsageError(command.empty() ? "" : "unknown command '" + command + "'");
  }
}

}  // namespace
}  // namespace cirrolux::pack

// RunTool receives the tool name, the usage text and the arguments, and hands them on to Run.
int main(int argc, char** argv) {
  return cirrolux::cli::RunTool("cirrolux-pack", cirrolux::pack::kUsage, argc, argv,
                                cirrolux::pack::Run);
}
