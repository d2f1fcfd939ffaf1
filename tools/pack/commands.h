#pragma once
// The commands of cirrolux-pack for each kind of list. Failures raise std::runtime_error (or one of
// the game's errors) with a message that names the file at fault.
#include <string>
#include <vector>

#include "platform/formats/list_files.h"

namespace cirrolux::pack {

inline constexpr char kImageManifest[] = "images.txt";
inline constexpr char kWaveManifest[] = "waves.txt";

// Builds a list from `folder`'s manifest and the files it names and writes it to `out`. Every item
// is checked as the game checks it when it loads the list (platform/formats/list_checks.h), and
// the list must hold every item the game uses; all before `out` is opened, so a folder that fails
// the checks leaves an existing list as it was.
void PackImages(const std::string& folder, const std::string& out);
void PackWaves(const std::string& folder, const std::string& out);

// One line an item on stdout. `file` names the list in errors about an item.
void ListImages(const std::string& file, const std::vector<ImageListItem>& items);
void ListWaves(const std::string& file, const std::vector<WaveListItem>& items);

// Writes every item as it is stored, plus the manifest that packs them into the same list again,
// into `folder`, which exists and is empty.
void ExtractImages(const std::vector<ImageListItem>& items, const std::string& folder);
void ExtractWaves(const std::vector<WaveListItem>& items, const std::string& folder);

}  // namespace cirrolux::pack
