// A shared library that looks like the music library from outside but cannot serve as one:
// built once without the entry point and once with a table of another version.
#include "platform/music/music_api.h"

#ifdef WRONG_VERSION
namespace {
constexpr CirroluxMusicApi kApi = {
    CIRROLUX_MUSIC_API_VERSION + 1, nullptr, nullptr, nullptr, nullptr, nullptr};
}  // namespace

// The entry point the game looks up by name.
// NOLINTNEXTLINE(readability-identifier-naming)
extern "C" __attribute__((visibility("default"))) const CirroluxMusicApi* cirrolux_music_api() {
  return &kApi;
}
#else
extern "C" __attribute__((visibility("default"))) int CirroluxMusicSomethingElse() { return 1; }
#endif
