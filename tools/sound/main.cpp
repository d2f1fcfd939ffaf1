// Writes the wave list of the game's sound effects: cirrolux-sounds <output path>
#include <cstdio>
#include <exception>

#include "platform/formats/list_files.h"
#include "tools/sound/sounds.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <data.dxw to write>\n", argv[0]);
    return 2;
  }
  try {
    std::vector<cirrolux::WaveListItem> items;
    for (const auto& sound : cirrolux::sounds::MakeGameSounds()) {
      items.push_back({cirrolux::WriteWav(sound)});
    }
    cirrolux::WriteWholeFile(argv[1], cirrolux::SerializeWaveList(items));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
