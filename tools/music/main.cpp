// Writes the game's music module: cirrolux-music <output path>
#include <cstdio>
#include <exception>

#include "platform/formats/list_files.h"
#include "tools/music/tune.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <music.xm to write>\n", argv[0]);
    return 2;
  }
  try {
    cirrolux::WriteWholeFile(argv[1], cirrolux::xm::WriteXm(cirrolux::music::ComposeTune()));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
