/*
 * Checks that a byte buffer is a PNG that SDL_image can decode, and reports the picture's width
 * and height. Errors come out as std::runtime_error carrying SDL's message.
 */
#include "tools/pack/picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace cirrolux::pack {

PictureSize DecodePng(std::span<const uint8_t> png) {
  // An empty buffer is refused before any SDL stream is opened over it.
  if (png.empty()) throw std::runtime_error("not a PNG file");
  SDL_RWops* stream = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
  if (stream == nullptr) throw std::runtime_error(SDL_GetError());
  // The list holds PNG files only: another format SDL_image happens to read is refused too.
  if (!IMG_isPNG(stream)) {
    // The stream is closed here by hand, because IMG_Load_RW is the call that closes it on the
    // success path.
    SDL_RWclose(stream);
    throw std::runtime_error("not a PNG file");
  }
  // The second argument, 1, lets IMG_Load_RW close the stream itself. The unique_ptr then frees
  // the surface on every exit.
  const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(IMG_Load_RW(stream, 1),
                                                                     SDL_FreeSurface);
  if (!surface) throw std::runtime_error(std::string("PNG does not decode: ") + IMG_GetError());
  return PictureSize{surface->w, surface->h};
}

}  // namespace cirrolux::pack
