/*
 * Copies SDL's base path into a string and frees SDL's copy; empty when SDL gives none.
 */
#include "platform/sdl/paths.h"

#include <SDL.h>

namespace cirrolux {

std::string ExecutableFolder() {
  char* base = SDL_GetBasePath();
  if (base == nullptr) return {};
  std::string folder(base);
  SDL_free(base);
  return folder;
}

}  // namespace cirrolux
