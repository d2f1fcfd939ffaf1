// A shared library that looks like the music library from outside but cannot serve as one:
// built once without the entry point and once with a table of another version.
#include "platform/music/music_api.h"

#ifdef WRONG_VERSION
namespace {
constexpr CirroluxMusicApi kApi = {CIRROLUX_MUSIC_API_VERSION + 1, nullptr, nullptr, nullptr,
                                   nullptr, nullptr};
}  // namespace

extern "C" __attribute__((visibility("default"))) const CirroluxMusicApi* cirrolux_music_api() {
  return &kApi;
}
#else
extern "C" __attribute__((visibility("default"))) int cirrolux_music_something_else() { return 1; }
#endif
