#pragma once
// The music library: a small shared library of ours beside the executable that renders the music
// module. Its file is one of the four the game needs to start.

namespace cirrolux {

// Its file name, as the system names a shared library (music_library_posix.cpp,
// music_library_windows.cpp).
extern const char* const kMusicLibraryFile;

}  // namespace cirrolux
