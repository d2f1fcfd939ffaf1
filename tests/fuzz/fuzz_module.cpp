// Whatever bytes music.xm holds, the music library makes a module of them or refuses them, and a
// module it makes renders and is released again. The library is loaded from its file through its
// entry point, as the game loads it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/music/music_api.h"
#include "platform/sdl/music_player.h"

namespace {

constexpr int32_t kRate = 44100;
constexpr size_t kFrames = 4096;  // about a tenth of a second
constexpr int kBlocks = 4;

const CirroluxMusicApi& Api() {
  static const std::shared_ptr<const cirrolux::MusicLibrary> kLibrary =
      cirrolux::MusicLibrary::Load(CIRROLUX_MUSIC_LIBRARY);
  if (kLibrary == nullptr) {
    std::fprintf(stderr, "cannot load the music library %s\n", CIRROLUX_MUSIC_LIBRARY);
    std::abort();
  }
  return *kLibrary->Functions();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CirroluxMusicApi& api = Api();
  CirroluxMusicModule* module = api.create(data, size, nullptr, nullptr);
  if (module == nullptr) return 0;
  static int16_t out[2 * kFrames];
  // Looping as the game plays it, then from the start again as after a display switch.
  api.set_repeat(module, -1);
  for (int i = 0; i < kBlocks; ++i) api.render(module, kRate, kFrames, out);
  api.rewind(module);
  api.render(module, kRate, kFrames, out);
  api.destroy(module);
  return 0;
}
