#include "platform/sdl/image_list.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "platform/errors.h"

namespace cirrolux {

namespace {

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

}  // namespace

Sprite DecodeImageItem(const ImageListItem& item, const ImageUse* use) {
  const PngSize size = CheckPngHeader(item.Png);
  SDL_RWops* rw = SDL_RWFromConstMem(item.Png.data(), static_cast<int>(item.Png.size()));
  if (rw == nullptr) throw DataFileError("cannot read the picture");
  // Only the PNG decoder: any other kind of picture would slip past the size check above.
  SurfacePtr decoded(IMG_LoadPNG_RW(rw));
  SDL_RWclose(rw);
  if (!decoded) throw DataFileError("cannot decode the picture");
  if (decoded->w != static_cast<int>(size.Width) || decoded->h != static_cast<int>(size.Height)) {
    throw DataFileError("cannot decode the picture");
  }
  std::vector<uint16_t> pixels(static_cast<size_t>(decoded->w) * static_cast<size_t>(decoded->h));
  if (decoded->format->format == SDL_PIXELFORMAT_RGB24) {
    // What the decoder gives for the pictures of our own tools (8-bit RGB): read straight, without
    // another whole copy of the picture, which at start costs more than the decoding itself.
    for (int y = 0; y < decoded->h; ++y) {
      const uint8_t* row =
          static_cast<const uint8_t*>(decoded->pixels) + static_cast<ptrdiff_t>(y) * decoded->pitch;
      uint16_t* out = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(decoded->w);
      for (int x = 0; x < decoded->w; ++x, row += 3) {
        out[x] = ToRgb565((uint32_t{row[0]} << 16) | (uint32_t{row[1]} << 8) | row[2]);
      }
    }
  } else {
    // 0x00RRGGBB words; the conversion copies colours and drops any alpha, since transparency is
    // the item's colour key alone.
    SurfacePtr rgb(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGB888, 0));
    if (!rgb) throw DataFileError("cannot decode the picture");
    for (int y = 0; y < rgb->h; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgb->pixels) +
                                                          static_cast<ptrdiff_t>(y) * rgb->pitch);
      uint16_t* out = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(rgb->w);
      for (int x = 0; x < rgb->w; ++x) out[x] = ToRgb565(row[x]);
    }
  }
  return MakeImageItem(item, std::move(pixels), decoded->w, decoded->h, use);
}

std::vector<Sprite> DecodeImageList(std::span<const uint8_t> bytes, const std::string& name,
                                    std::span<const ImageUse> uses) {
  // The decoder's one-time set-up, before the threads share it.
  IMG_Init(IMG_INIT_PNG);
  // SDL's own threads: SDL keeps its error message per thread, and frees it only when a thread
  // it made ends. Where none can be made, this thread decodes everything.
  const auto sideBySide = [](size_t helpers, const std::function<void()>& work) {
    const auto run = [](void* job) -> int {
      (*static_cast<std::function<void()>*>(job))();
      return 0;
    };
    const size_t cores = static_cast<size_t>(std::max(SDL_GetCPUCount(), 1));
    std::function<void()> job = work;
    std::vector<SDL_Thread*> threads;
    for (size_t t = 0; t < std::min(helpers, cores - 1); ++t) {
      if (SDL_Thread* thread = SDL_CreateThread(run, "ImageDecode", &job)) {
        threads.push_back(thread);
      }
    }
    work();
    for (SDL_Thread* thread : threads) SDL_WaitThread(thread, nullptr);
  };
  return DecodeImageListWith(bytes, name, uses, DecodeImageItem, sideBySide);
}

}  // namespace cirrolux
