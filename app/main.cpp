#include "app/run_game.h"
#include "platform/music_library.h"
#include "platform/sdl/paths.h"
#include "platform/sdl/termination.h"

int main() {
  cirrolux::HandleTerminationSignals();
  // The music library is loaded when the program starts, from the executable's own folder.
  auto musicLibrary =
      cirrolux::MusicLibrary::Load(cirrolux::ExecutableFolder() + cirrolux::kMusicLibraryFile);
  return cirrolux::RunGame(std::move(musicLibrary));
}
