#pragma once
// The screenshot bitmap: a 24-bit picture kept in the layout of a Windows BMP file (14-byte file
// header, 40-byte info header, rows bottom-up in blue-green-red order, each padded to 4 bytes), so
// that a capture fills it in place and saving it is one write.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/formats/rgb565.h"

namespace cirrolux {

inline constexpr size_t kBmpHeaderBytes = 14 + 40;

class Bitmap24 {
 public:
  Bitmap24() { Resize(0, 0); }

  // Sets the size; the pixels become black.
  void Resize(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Bytes from one row to the next in the file: 3 a pixel, padded to a multiple of 4.
  size_t Stride() const { return stride_; }

  // The blue-green-red bytes of row y, counted from the top.
  uint8_t* Row(int y) { return bytes_.data() + RowOffset(y); }
  const uint8_t* Row(int y) const { return bytes_.data() + RowOffset(y); }
  Rgb888 Pixel(int x, int y) const;

  // The whole file as it is written.
  std::span<const uint8_t> FileBytes() const { return bytes_; }

 private:
  size_t RowOffset(int y) const {
    return kBmpHeaderBytes + static_cast<size_t>(height_ - 1 - y) * stride_;
  }

  int width_ = 0;
  int height_ = 0;
  size_t stride_ = 0;
  std::vector<uint8_t> bytes_;
};

// Copies an RGB565 picture (pitch in pixels) into the bitmap, which takes its size.
void CaptureRgb565(const uint16_t* pixels, int width, int height, ptrdiff_t pitch, Bitmap24& out);

// Writes the bitmap as a new file of that name, whole or not at all (new_file.h): false, with
// nothing written, when an entry of that name exists or appears meanwhile. Raises FileCreateError
// ("Cannot create file <name>") when the file cannot be created or fully written.
bool WriteBmpFile(const std::string& name, const Bitmap24& bitmap);

}  // namespace cirrolux
