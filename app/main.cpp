// On Windows SDL's own entry starts the program and calls this main, which its header renames.
#include <SDL_main.h>

#include "app/run_game.h"
#include "platform/music_library.h"
#include "platform/sdl/paths.h"
#include "platform/sdl/termination.h"

// SDL's entry takes the arguments; the game reads none.
int main(int /*argc*/, char* /*argv*/[]) {
  cirrolux::HandleTerminationSignals();
  // The music library is loaded when the program starts, from the executable's own folder.
  auto musicLibrary =
      cirrolux::MusicLibrary::Load(cirrolux::ExecutableFolder() + cirrolux::kMusicLibraryFile);
  return cirrolux::RunGame(std::move(musicLibrary));
}
