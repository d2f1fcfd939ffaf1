#pragma once
// A finished picture as it goes into the image list: opaque 0x00RRGGBB pixels whose colours are
// already the ones a 16-bit (RGB565) surface can show, the transparent colour where nothing is to
// be drawn, and the pattern cell size. Also the Cairo canvas the painters draw on.
#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/formats/rgb565.h"

namespace cirrolux::art {

inline constexpr uint32_t kMagenta = 0xFF00FF;

struct Picture {
  int Width = 0;
  int Height = 0;
  int PatternWidth = 0;   // 0: the whole width
  int PatternHeight = 0;  // 0: the whole height
  uint32_t Key = kMagenta;
  bool Transparent = true;
  std::vector<uint32_t> Pixels;  // row by row, 0x00RRGGBB

  Picture() = default;
  Picture(int w, int h, uint32_t fill) : Width(w), Height(h), Pixels(size_t(w) * h, fill) {}
  uint32_t At(int x, int y) const { return Pixels[size_t(y) * Width + x]; }
  uint32_t& At(int x, int y) { return Pixels[size_t(y) * Width + x]; }
  int CellWidth() const { return PatternWidth != 0 ? PatternWidth : Width; }
  int CellHeight() const { return PatternHeight != 0 ? PatternHeight : Height; }
  int PatternCount() const { return (Width / CellWidth()) * (Height / CellHeight()); }
};

// Whether a pixel of the picture is left out when drawing.
inline bool IsClear(const Picture& p, uint32_t rgb) {
  return p.Transparent && ToRgb565(rgb) == ToRgb565(p.Key);
}

// An ARGB32 Cairo surface with its context, cleared to fully transparent.
class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* Cr() const { return cr_; }
  cairo_surface_t* Surface() const { return surface_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Straight (not premultiplied) colour and alpha of a pixel, each 0..1.
  void Read(int x, int y, double& r, double& g, double& b, double& a) const;
  // Sets a pixel directly (for pictures computed pixel by pixel); call Changed() afterwards.
  void Put(int x, int y, double r, double g, double b, double a);
  void Changed();

 private:
  int width_;
  int height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// A Cairo image surface holding the picture's pixels (the key included), for drawing on.
cairo_surface_t* SurfaceFromPicture(const Picture& picture);

// PNG bytes of a picture (24-bit RGB) or of a Cairo image surface (with its alpha when it has
// one); the same pixels always give the same bytes.
std::vector<uint8_t> EncodePng(const Picture& picture);
std::vector<uint8_t> EncodePng(cairo_surface_t* surface);
void WritePng(const Picture& picture, const std::string& path);

}  // namespace cirrolux::art
