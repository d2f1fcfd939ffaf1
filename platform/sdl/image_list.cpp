#include "platform/sdl/image_list.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <numeric>
#include <optional>

#include "platform/errors.h"
#include "platform/formats/list_checks.h"

namespace cirrolux {

namespace {

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Threads beside the caller's that decode a list's pictures: more cores than this gain nothing on
// the game's 26 pictures. A list of fewer PNG bytes than kSideBySideBytes (a few small pictures,
// as the fuzzer feeds thousands a second) decodes on the calling thread alone.
constexpr size_t kMaxDecodeHelpers = 7;
constexpr size_t kSideBySideBytes = 32 * 1024;

uint32_t BigEndian32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

struct PngSize {
  uint32_t Width = 0;
  uint32_t Height = 0;
};

// The picture's size from its PNG header, checked before the decoder may allocate anything for it.
PngSize CheckPngHeader(const std::vector<uint8_t>& png) {
  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  static constexpr uint8_t kHeaderChunk[8] = {0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  if (png.size() < 24 || !std::equal(kSignature, kSignature + 8, png.begin()) ||
      !std::equal(kHeaderChunk, kHeaderChunk + 8, png.begin() + 8)) {
    throw DataFileError("not a PNG picture");
  }
  const uint32_t w = BigEndian32(png.data() + 16), h = BigEndian32(png.data() + 20);
  if (w == 0 || h == 0) throw DataFileError("picture is empty");
  if (w > kMaxPictureSide || h > kMaxPictureSide) {
    throw DataFileError("picture too large (" + std::to_string(w) + " x " + std::to_string(h) +
                        ")");
  }
  // Every chunk must lie inside the picture's bytes, up to the end chunk: the PNG library would
  // otherwise go on skipping a chunk of a damaged length far past the end of the data, which
  // takes it minutes.
  size_t pos = 8;
  for (;;) {
    if (png.size() - pos < 12) throw DataFileError("picture is truncated");
    const uint32_t length = BigEndian32(png.data() + pos);
    if (length > png.size() - pos - 12) throw DataFileError("picture is truncated");
    const bool end = std::equal(png.begin() + static_cast<ptrdiff_t>(pos + 4),
                                png.begin() + static_cast<ptrdiff_t>(pos + 8), "IEND");
    pos += 12 + length;
    if (end) break;
  }
  return {w, h};
}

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
  const uint16_t key = ToRgb565(item.TransparentColour);
  PictureFacts facts{decoded->w, decoded->h, false};
  facts.KeyUsed = item.Transparent && std::find(pixels.begin(), pixels.end(), key) != pixels.end();
  CheckPicture(item, facts, use);
  return MakeSprite(std::move(pixels), decoded->w, decoded->h, item.PatternWidth,
                    item.PatternHeight, key, item.Transparent);
}

std::vector<Sprite> DecodeImageList(std::span<const uint8_t> bytes, const std::string& name,
                                    std::span<const ImageUse> uses) {
  std::vector<ImageListItem> items;
  try {
    items = ParseImageList(bytes);
    CheckItemCount(items.size(), uses.size(), "pictures");
  } catch (const DataFileError& e) {
    throw DataFileError(name + ": " + e.what());
  }
  // The pictures decode on every core, the largest first so that none is left to decode alone at
  // the end: at start this is most of the time the splash is up for. Every item is decoded, and
  // the first that fails, by index, is the one named, as if they had been decoded in turn.
  std::vector<size_t> order(items.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return items[a].Png.size() > items[b].Png.size(); });
  std::vector<std::optional<Sprite>> sprites(items.size());
  std::vector<std::exception_ptr> errors(items.size());
  // Every picture's size from its header, before any is decoded: the list's decoded size is known,
  // and bounded, before anything is allocated for it.
  uint64_t pixels = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    try {
      const PngSize size = CheckPngHeader(items[i].Png);
      pixels += uint64_t{size.Width} * size.Height;
    } catch (...) {
      errors[i] = std::current_exception();
    }
  }
  try {
    CheckListPixels(pixels);
  } catch (const DataFileError& e) {
    throw DataFileError(name + ": " + e.what());
  }
  std::atomic<size_t> next{0};
  auto decode = [&] {
    for (size_t job; (job = next.fetch_add(1)) < order.size();) {
      const size_t i = order[job];
      if (errors[i]) continue;
      try {
        sprites[i] = DecodeImageItem(items[i], i < uses.size() ? &uses[i] : nullptr);
      } catch (...) {
        errors[i] = std::current_exception();
      }
    }
  };
  // The decoder's one-time set-up, before the threads share it.
  IMG_Init(IMG_INIT_PNG);
  // SDL's own threads: SDL keeps its error message per thread, and frees it only when a thread
  // it made ends. Where none can be made, this thread decodes everything.
  const auto run = [](void* job) -> int {
    (*static_cast<decltype(decode)*>(job))();
    return 0;
  };
  size_t pngBytes = 0;
  for (const ImageListItem& item : items) pngBytes += item.Png.size();
  const size_t helpers = pngBytes < kSideBySideBytes
                             ? 0
                             : std::min({static_cast<size_t>(std::max(SDL_GetCPUCount(), 1)) - 1,
                                         items.size() - 1, kMaxDecodeHelpers});
  std::vector<SDL_Thread*> threads;
  for (size_t t = 0; t < helpers; ++t) {
    if (SDL_Thread* thread = SDL_CreateThread(run, "ImageDecode", &decode)) {
      threads.push_back(thread);
    }
  }
  decode();
  for (SDL_Thread* thread : threads) SDL_WaitThread(thread, nullptr);

  std::vector<Sprite> decoded;
  decoded.reserve(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    if (errors[i]) {
      try {
        std::rethrow_exception(errors[i]);
      } catch (const DataFileError& e) {
        throw DataFileError(name + ": item " + std::to_string(i) + ": " + e.what());
      }
    }
    decoded.push_back(std::move(*sprites[i]));
  }
  return decoded;
}

}  // namespace cirrolux
