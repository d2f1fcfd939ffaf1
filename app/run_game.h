#pragma once
#include <memory>

#include "platform/sdl/music_player.h"

namespace cirrolux {

// The game's entry sequence; returns the process's exit code. The music library was loaded (or
// failed to load) before it begins; the failure shows when the main window makes its music player.
int RunGame(std::shared_ptr<const MusicLibrary> musicLibrary);

}  // namespace cirrolux
