/*
 * Canvas couples a Cairo ARGB32 image surface with its drawing context. Code can draw on it
 * through Cairo, or read and write premultiplied pixels directly, as long as it calls Changed
 * after direct writes. SurfaceFromPicture copies a Picture's packed pixels into an opaque RGB24
 * surface. EncodePng turns that surface into PNG bytes and then destroys it, and WritePng saves
 * those bytes to a file.
 */
#include "tools/art/picture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "tools/art/png.h"

namespace cirrolux::art {

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
  if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot make a canvas of " + std::to_string(width) + " x " +
                             std::to_string(height));
  }
}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

// Flushes first so pending Cairo drawing is in memory, then undoes premultiplication. For example,
// alpha byte 128 and red byte 64 give a ≈ 0.502 and r ≈ 0.5. A fully transparent pixel reads as
// black.
void Canvas::Read(int x, int y, double& r, double& g, double& b, double& a) const {
  cairo_surface_flush(surface_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  uint32_t px;
  std::memcpy(&px, data + size_t(y) * stride + size_t(x) * 4, 4);
  a = (px >> 24) / 255.0;
  if (a <= 0) {
    r = g = b = 0;
    return;
  }
  r = ((px >> 16) & 0xFF) / 255.0 / a;
  g = ((px >> 8) & 0xFF) / 255.0 / a;
  b = (px & 0xFF) / 255.0 / a;
}

void Canvas::Put(int x, int y, double r, double g, double b, double a) {
  auto channel = [a](double v) {
    return static_cast<uint32_t>(std::lround(std::clamp(v * a, 0.0, 1.0) * 255.0));
  };
  const uint32_t px = channel(1.0) << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);
  unsigned char* data = cairo_image_surface_get_data(surface_);
  std::memcpy(data + size_t(y) * cairo_image_surface_get_stride(surface_) + size_t(x) * 4, &px, 4);
}

void Canvas::Changed() { cairo_surface_mark_dirty(surface_); }

// The caller owns the returned surface. Each pixel's top byte is forced to 0xFF, and the surface
// is marked dirty because it was written directly.
cairo_surface_t* SurfaceFromPicture(const Picture& picture) {
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, picture.Width, picture.Height);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < picture.Height; ++y) {
    for (int x = 0; x < picture.Width; ++x) {
      const uint32_t px = 0xFF000000u | picture.At(x, y);
      std::memcpy(data + size_t(y) * stride + size_t(x) * 4, &px, 4);
    }
  }
  cairo_surface_mark_dirty(surface);
  return surface;
}

std::vector<uint8_t> EncodePng(cairo_surface_t* surface) { return EncodeSurfacePng(surface); }

std::vector<uint8_t> EncodePng(const Picture& picture) {
  // The unique_ptr destroys the surface even if encoding throws.
  const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      SurfaceFromPicture(picture), cairo_surface_destroy);
  return EncodePng(surface.get());
}

void WritePng(const Picture& picture, const std::string& path) {
  const std::vector<uint8_t> bytes = EncodePng(picture);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  // Checking after the write also catches a file that failed to open, because writing to a failed
  // stream leaves it failed.
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace cirrolux::art
