#pragma once
// The music library: a small shared library of ours beside the executable that renders the music
// module. Its file is one of the four the game needs to start.

namespace cirrolux {

inline constexpr const char* kMusicLibraryFile = "libcirrolux-music.so";

}  // namespace cirrolux
