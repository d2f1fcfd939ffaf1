#include "tools/art/icon.h"

#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "platform/formats/list_files.h"
#include "tools/art/colour.h"
#include "tools/art/flyers.h"
#include "tools/art/overlays.h"
#include "tools/art/palette.h"
#include "tools/art/picture.h"
#include "tools/art/png.h"
#include "tools/art/shapes.h"

namespace cirrolux::art {

namespace {

// The drawing's own space: 256 units square.
constexpr double kSpace = 256;
constexpr double kPlateInset = 12, kPlateRadius = 44;
// Where the bird's body sits and how large it is drawn; the crosshair centres on its breast.
constexpr double kBirdScale = 1.55;
constexpr double kBirdX = 122 - 47 * kBirdScale, kBirdY = 140 - 20 * kBirdScale;
constexpr double kAimX = 146, kAimY = 134;

// A width in units that is at least `pixels` wide at this size.
double AtLeast(double units, double pixels, double unitsPerPixel) {
  return std::max(units, pixels * unitsPerPixel);
}

void Sky(cairo_t* cr) {
  // The sky of the game's morning from the top of the screen to the hills, squeezed into the
  // plate.
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, kPlateInset, 0, kSpace - kPlateInset);
  for (double t = 0; t <= 1.0001; t += 0.125) {
    const Rgb c = MorningSky(t * 380);
    cairo_pattern_add_color_stop_rgb(sky, t, c.R, c.G, c.B);
  }
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  cairo_pattern_destroy(sky);
}

void Hills(cairo_t* cr, bool detailed) {
  if (detailed) {  // the far range, hazed
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 196);
    cairo_curve_to(cr, 50, 170, 96, 176, 140, 186);
    cairo_curve_to(cr, 180, 195, 220, 172, kSpace, 180);
    cairo_line_to(cr, kSpace, kSpace);
    cairo_line_to(cr, 0, kSpace);
    cairo_close_path(cr);
    SetColour(cr, Hazed(kGrassDeep, kFar));
    cairo_fill(cr);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 214);
  cairo_curve_to(cr, 70, 192, 150, 198, kSpace, 222);
  cairo_line_to(cr, kSpace, kSpace);
  cairo_line_to(cr, 0, kSpace);
  cairo_close_path(cr);
  SetLinear(cr, 0, 196, kGrassLight, 0, kSpace, kGrassDeep);
  cairo_fill(cr);
}

void Crosshair(cairo_t* cr, double unitsPerPixel) {
  auto marks = [&] { CrosshairPath(cr, kAimX, kAimY, 44, 30, 62); };
  const double light = AtLeast(6, 1.2, unitsPerPixel);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  marks();
  SetColour(cr, Hex(0x14202E));
  cairo_set_line_width(cr, light + AtLeast(7, 1.2, unitsPerPixel));
  cairo_stroke(cr);
  marks();
  SetColour(cr, Hex(0xFFFFFF));
  cairo_set_line_width(cr, light);
  cairo_stroke(cr);
  // The red dot of the game's cursor in its light and dark rings.
  const struct {
    double Radius;
    uint32_t Colour;
  } rings[] = {{AtLeast(12, 2.5, unitsPerPixel), 0x14202E},
               {AtLeast(9, 1.8, unitsPerPixel), 0xFFFFFF},
               {AtLeast(6, 1.0, unitsPerPixel), 0xFF3B2F}};
  for (const auto& ring : rings) {
    cairo_new_path(cr);
    cairo_arc(cr, kAimX, kAimY, ring.Radius, 0, 2 * M_PI);
    SetColour(cr, Hex(ring.Colour));
    cairo_fill(cr);
  }
}

void BirdAndCrosshair(cairo_t* cr, double unitsPerPixel, bool detailed) {
  if (detailed) {
    cairo_save(cr);
    cairo_translate(cr, kBirdX, kBirdY);
    cairo_scale(cr, kBirdScale, kBirdScale);
    PaintBird(cr, 0.0, kBirdScale / unitsPerPixel);  // wings up: the clearest silhouette
    cairo_restore(cr);
  }
  Crosshair(cr, unitsPerPixel);
}

// The whole icon in its 256-unit space, drawn for a picture of `pixels` square.
void PaintIcon(cairo_t* cr, double pixels) {
  const double unitsPerPixel = kSpace / pixels;
  // Below 32 pixels the bird and the far hills would be a smudge: the crosshair alone stands
  // for the game there.
  const bool detailed = pixels >= 32;
  cairo_save(cr);
  RoundedRect(cr, kPlateInset, kPlateInset, kSpace - 2 * kPlateInset, kSpace - 2 * kPlateInset,
              kPlateRadius);
  cairo_clip(cr);
  Sky(cr);
  Hills(cr, detailed);
  BirdAndCrosshair(cr, unitsPerPixel, detailed);
  cairo_restore(cr);
  // The plate's edge, in the ink of the game's panels.
  const double edge = AtLeast(5, 1, unitsPerPixel);
  RoundedRect(cr, kPlateInset + edge / 2, kPlateInset + edge / 2, kSpace - 2 * kPlateInset - edge,
              kSpace - 2 * kPlateInset - edge, kPlateRadius - edge / 2);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, edge);
  cairo_stroke(cr);
}

void Check(cairo_status_t status, const std::string& path) {
  if (status != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot write " + path + ": " + cairo_status_to_string(status));
  }
}

// The icon without its plate, for the home screens that cut a shape of their own out of a full
// square: the sky and the hills to every edge, the bird and the crosshair drawn smaller about
// the middle, inside the circle that every such shape keeps (four fifths of the width).
void PaintFullBleed(cairo_t* cr, double pixels) {
  constexpr double kShrink = 0.8;
  Sky(cr);
  Hills(cr, true);
  cairo_save(cr);
  cairo_translate(cr, kSpace / 2, kSpace / 2);
  cairo_scale(cr, kShrink, kShrink);
  cairo_translate(cr, -kSpace / 2, -kSpace / 2);
  BirdAndCrosshair(cr, kSpace / pixels / kShrink, true);
  cairo_restore(cr);
}

// The drawing `paint` at `size` pixels square; as an indexed picture of `colours` when given
// (0: every colour kept).
std::vector<uint8_t> PaintedPng(int size, void (*paint)(cairo_t*, double), int colours = 0) {
  const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size), cairo_surface_destroy);
  cairo_t* cr = cairo_create(surface.get());
  cairo_scale(cr, size / kSpace, size / kSpace);
  paint(cr, size);
  cairo_destroy(cr);
  return colours > 0 ? EncodeIndexedPng(surface.get(), colours) : EncodePng(surface.get());
}

}  // namespace

std::vector<uint8_t> IconPng(int size) { return PaintedPng(size, PaintIcon); }

void WritePageIcons(const std::string& folder) {
  // The page's icons travel with its download: indexed pictures, whose few flat colours and soft
  // edges lose nothing a home screen shows.
  for (int size : kPageIconSizes) {
    WriteWholeFile(folder + "/icon-" + std::to_string(size) + ".png",
                   PaintedPng(size, PaintIcon, kPageIconColours));
  }
  WriteWholeFile(folder + "/icon-maskable-512.png",
                 PaintedPng(512, PaintFullBleed, kPageIconColours));
  WriteWholeFile(folder + "/apple-touch-icon.png",
                 PaintedPng(180, PaintFullBleed, kPageIconColours));
}

std::vector<uint8_t> IconFile(std::span<const int> sizes) {
  std::vector<uint8_t> file;
  const auto put16 = [&file](uint32_t value) {
    for (int shift : {0, 8}) file.push_back(static_cast<uint8_t>(value >> shift));
  };
  const auto put32 = [&file](uint32_t value) {
    for (int shift : {0, 8, 16, 24}) file.push_back(static_cast<uint8_t>(value >> shift));
  };
  std::vector<std::vector<uint8_t>> pictures;
  for (int size : sizes) pictures.push_back(IconPng(size));
  put16(0);  // reserved
  put16(1);  // an icon, not a cursor
  put16(static_cast<uint32_t>(sizes.size()));
  auto offset = static_cast<uint32_t>(6 + 16 * sizes.size());
  for (size_t i = 0; i < sizes.size(); ++i) {
    const auto side = static_cast<uint8_t>(sizes[i] >= 256 ? 0 : sizes[i]);  // 0 stands for 256
    file.insert(file.end(), {side, side, 0, 0});                             // no palette, reserved
    put16(1);                                                                // planes
    put16(32);                                                               // bits per pixel
    put32(static_cast<uint32_t>(pictures[i].size()));
    put32(offset);
    offset += static_cast<uint32_t>(pictures[i].size());
  }
  for (const auto& picture : pictures) file.insert(file.end(), picture.begin(), picture.end());
  return file;
}

void WriteIcons(const std::string& folder) {
  for (int size : kIconSizes) {
    WriteWholeFile(folder + "/icon-" + std::to_string(size) + ".png", IconPng(size));
  }
  WriteWholeFile(folder + "/icon.ico", IconFile(kExecutableIconSizes));
  const std::string path = folder + "/icon.svg";
  cairo_surface_t* svg = cairo_svg_surface_create(path.c_str(), kSpace, kSpace);
  cairo_svg_surface_set_document_unit(svg, CAIRO_SVG_UNIT_PX);
  cairo_t* cr = cairo_create(svg);
  PaintIcon(cr, kSpace);
  cairo_destroy(cr);
  cairo_surface_finish(svg);
  const cairo_status_t status = cairo_surface_status(svg);
  cairo_surface_destroy(svg);
  Check(status, path);
}

}  // namespace cirrolux::art
