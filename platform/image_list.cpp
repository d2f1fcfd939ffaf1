#include "platform/image_list.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <numeric>
#include <optional>

#include "platform/errors.h"
#include "platform/formats/list_checks.h"

namespace cirrolux {

namespace {

// Helpers beside the caller that decode a list's pictures: more cores than this gain nothing on
// the game's 26 pictures. A list of fewer PNG bytes than kSideBySideBytes (a few small pictures,
// as the fuzzer feeds thousands a second) decodes on the calling thread alone.
constexpr size_t kMaxDecodeHelpers = 7;
constexpr size_t kSideBySideBytes = size_t{32} * 1024;

uint32_t BigEndian32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

}  // namespace

PngSize CheckPngHeader(std::span<const uint8_t> png) {
  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  static constexpr uint8_t kHeaderChunk[8] = {0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  if (png.size() < 24 || !std::equal(kSignature, kSignature + 8, png.begin()) ||
      !std::equal(kHeaderChunk, kHeaderChunk + 8, png.begin() + 8)) {
    throw DataFileError("not a PNG picture");
  }
  const uint32_t w = BigEndian32(png.data() + 16);
  const uint32_t h = BigEndian32(png.data() + 20);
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

Sprite MakeImageItem(const ImageListItem& item, std::vector<uint16_t> pixels, int width, int height,
                     const ImageUse* use) {
  const uint16_t key = ToRgb565(item.TransparentColour);
  PictureFacts facts{width, height, false};
  facts.KeyUsed = item.Transparent && std::find(pixels.begin(), pixels.end(), key) != pixels.end();
  CheckPicture(item, facts, use);
  return MakeSprite(std::move(pixels), width, height, item.PatternWidth, item.PatternHeight, key,
                    item.Transparent);
}

std::vector<Sprite> DecodeImageListWith(std::span<const uint8_t> bytes, const std::string& name,
                                        std::span<const ImageUse> uses, ImageItemDecoder decodeItem,
                                        const SideBySide& sideBySide) {
  std::vector<ImageListItem> items;
  try {
    items = ParseImageList(bytes);
    CheckItemCount(items.size(), uses.size(), "pictures");
  } catch (const DataFileError& e) {
    throw DataFileError(name + ": " + e.what());
  }
  // The largest first, so that none is left to decode alone at the end: at start this is most of
  // the time the splash is up for.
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
  const std::function<void()> decode = [&] {
    for (size_t job; (job = next.fetch_add(1)) < order.size();) {
      const size_t i = order[job];
      if (errors[i]) continue;
      try {
        sprites[i] = decodeItem(items[i], i < uses.size() ? &uses[i] : nullptr);
      } catch (...) {
        errors[i] = std::current_exception();
      }
    }
  };
  size_t pngBytes = 0;
  for (const ImageListItem& item : items) pngBytes += item.Png.size();
  const size_t helpers = pngBytes < kSideBySideBytes || items.empty()
                             ? 0
                             : std::min(items.size() - 1, kMaxDecodeHelpers);
  if (sideBySide && helpers > 0) {
    sideBySide(helpers, decode);
  } else {
    decode();
  }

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
