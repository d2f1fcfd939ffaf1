// Loads one list as the game does and prints how far loading raised the process's peak memory:
//   list_peak waves FILE RATE   the wave list, on a device opened at RATE Hz
//   list_peak images FILE       the image list
// Prints "rate <Hz>" (waves) and "peak <bytes>"; run as a child of the memory test, so that the
// peak is the load's own.
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "platform/formats/whole_file.h"
#include "platform/sdl/image_list.h"
#include "platform/sdl/sdl_sound.h"

namespace {

long PeakBytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss * 1024L;  // kilobytes on Linux
}

}  // namespace

int main(int argc, char** argv) {
  using namespace cirrolux;
  try {
    const std::string kind = argc > 2 ? argv[1] : "";
    if (kind == "waves" && argc == 4) {
      SdlSound sound;
      sound.OpenSound();
      sound.SetPrimaryFormat(static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 10)));
      std::printf("rate %d\n", sound.DeviceRate());
      const long before = PeakBytes();
      sound.LoadWaveList(argv[2], {});
      std::printf("peak %ld\n", PeakBytes() - before);
      return 0;
    }
    if (kind == "images" && argc == 3) {
      const long before = PeakBytes();
      const std::vector<Sprite> sprites = DecodeImageList(ReadWholeFile(argv[2]), argv[2], {});
      std::printf("peak %ld\n", PeakBytes() - before);
      return sprites.empty() ? 1 : 0;
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  std::fprintf(stderr, "usage: list_peak waves FILE RATE | images FILE\n");
  return 2;
}
