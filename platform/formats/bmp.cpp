/*
 * Builds uncompressed 24-bit BMP images in memory and saves them. Resize lays out the headers and
 * a zeroed pixel area. CaptureRgb565 converts an RGB565 surface into those rows through a colour
 * lookup table, resizing only when the size changes, so repeated captures reuse the buffer.
 * WriteBmpFile passes the finished bytes to WriteNewFile.
 */
#include "platform/formats/bmp.h"

#include <cstring>

#include "platform/new_file.h"

namespace cirrolux {

namespace {

void PutU16(uint8_t* at, uint16_t v) {
  at[0] = static_cast<uint8_t>(v);
  at[1] = static_cast<uint8_t>(v >> 8);
}

void PutU32(uint8_t* at, uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
}

constexpr uint32_t kPixelsPerMetre = 2835;  // 72 dots per inch

}  // namespace

void Bitmap24::Resize(int width, int height) {
  // Negative sizes clamp to 0, which leaves only the headers.
  width_ = width < 0 ? 0 : width;
  height_ = height < 0 ? 0 : height;
  // BMP rows are padded to a multiple of 4 bytes: width 801 needs 2403 bytes, rounded up to 2404.
  stride_ = (static_cast<size_t>(width_) * 3 + 3) & ~size_t{3};
  const size_t imageBytes = stride_ * static_cast<size_t>(height_);
  bytes_.assign(kBmpHeaderBytes + imageBytes, 0);

  uint8_t* h = bytes_.data();
  h[0] = 'B';
  h[1] = 'M';
  PutU32(h + 2, static_cast<uint32_t>(bytes_.size()));
  PutU32(h + 10, kBmpHeaderBytes);  // where the pixels start
  PutU32(h + 14, 40);               // size of the info header
  PutU32(h + 18, static_cast<uint32_t>(width_));
  PutU32(h + 22, static_cast<uint32_t>(height_));  // positive: rows stored bottom-up
  PutU16(h + 26, 1);                               // planes
  PutU16(h + 28, 24);                              // bits per pixel
  PutU32(h + 30, 0);                               // uncompressed
  PutU32(h + 34, static_cast<uint32_t>(imageBytes));
  PutU32(h + 38, kPixelsPerMetre);
  PutU32(h + 42, kPixelsPerMetre);
  // Colours used and important colours stay 0: no palette.
}

Rgb888 Bitmap24::Pixel(int x, int y) const {
  const uint8_t* p = Row(y) + static_cast<size_t>(x) * 3;
  return {p[2], p[1], p[0]};
}

namespace {

void Store32(uint8_t* at, uint32_t v) { std::memcpy(at, &v, 4); }

}  // namespace

void CaptureRgb565(const uint16_t* pixels, int width, int height, ptrdiff_t pitch, Bitmap24& out) {
  if (out.Width() != width || out.Height() != height) out.Resize(width, height);
  // 0x00RRGGBB is blue, green, red in the file's byte order.
  const uint32_t* colour = XrgbOfRgb565();
  for (int y = 0; y < height; ++y) {
    // Pitch counts 16-bit pixels, not bytes, since it is added to a uint16_t pointer.
    const uint16_t* src = pixels + y * pitch;
    uint8_t* dst = out.Row(y);
    int x = 0;
    // Four pixels make three whole little-endian words.
    for (; x + 4 <= width; x += 4, dst += 12) {
      // The table is indexed by the raw 16-bit pixel value.
      const uint32_t a = colour[src[x]];
      const uint32_t b = colour[src[x + 1]];
      const uint32_t c = colour[src[x + 2]];
      const uint32_t d = colour[src[x + 3]];
      // Pixel a fills bytes 0 to 2 and b's blue byte 3. The next word holds b's green and red and
      // c's blue and green. The last holds c's red and all of d.
      Store32(dst, a | b << 24);
      Store32(dst + 4, b >> 8 | c << 16);
      Store32(dst + 8, c >> 16 | d << 8);
    }
    // The 0 to 3 pixels left over after the groups of four, written byte by byte.
    for (; x < width; ++x, dst += 3) {
      const uint32_t v = colour[src[x]];
      dst[0] = static_cast<uint8_t>(v);
      dst[1] = static_cast<uint8_t>(v >> 8);
      dst[2] = static_cast<uint8_t>(v >> 16);
    }
  }
}

// Succeeds or fails as WriteNewFile does with the header and pixel bytes.
bool WriteBmpFile(const std::string& name, const Bitmap24& bitmap) {
  return WriteNewFile(name, bitmap.FileBytes());
}

}  // namespace cirrolux
