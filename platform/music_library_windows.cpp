/*
 * Names the music library's file as Windows names a shared library.
 */
#include "platform/music_library.h"

namespace cirrolux {

const char* const kMusicLibraryFile = "libcirrolux-music.dll";

}  // namespace cirrolux
