#pragma once
#include <memory>

#include "platform/sdl/music_player.h"

namespace cirrolux {

// The game's entry sequence; returns the process's exit code. The music library was loaded (or
// failed to load) before it begins; the failure shows when the window creates its music player.
int Project1(std::shared_ptr<const MusicLibrary> musicLibrary);

}  // namespace cirrolux
