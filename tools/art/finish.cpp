#include "tools/art/finish.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/catalogue.h"
#include "platform/errors.h"
#include "platform/formats/list_checks.h"

namespace cirrolux::art {

namespace {

constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// The 8-bit value a channel level of `bits` bits shows on screen (its bits repeated, which is
// also what both truncating and rounding conversions map back to the same level).
int Expand(int level, int bits) { return level << (8 - bits) | level >> (2 * bits - 8); }

// Picks the level for v: of the two levels whose shown values enclose v, the upper one when v's
// fraction of the way between them plus the dither threshold reaches 1. A shown value is kept as
// it is, so a finished picture can be drawn on and finished again without change.
int Level(double v, int bits, double threshold) {
  const double v8 = std::clamp(v, 0.0, 1.0) * 255.0;
  const int top = (1 << bits) - 1;
  int q = std::min(top, static_cast<int>(v8 * top / 255.0));
  while (q > 0 && Expand(q, bits) > v8) --q;
  while (q < top && Expand(q + 1, bits) <= v8) ++q;
  if (q == top) return q;
  const double frac = (v8 - Expand(q, bits)) / (Expand(q + 1, bits) - Expand(q, bits));
  return frac + threshold >= 1.0 ? q + 1 : q;
}

}  // namespace

uint32_t Quantise(Rgb c, int x, int y) {
  const double t = (kBayer[y & 3][x & 3] + 0.5) / 16.0;
  const uint32_t r = uint32_t(Expand(Level(c.R, 5, t), 5));
  const uint32_t g = uint32_t(Expand(Level(c.G, 6, t), 6));
  const uint32_t b = uint32_t(Expand(Level(c.B, 5, t), 5));
  return r << 16 | g << 8 | b;
}

void CheckKey(const Picture& picture, const std::string& name) {
  if (!picture.Transparent) return;
  const uint16_t key = ToRgb565(picture.Key);
  for (int y = 0; y < picture.Height; ++y) {
    for (int x = 0; x < picture.Width; ++x) {
      const uint32_t px = picture.At(x, y);
      if (px != picture.Key && ToRgb565(px) == key) {
        throw std::runtime_error(name + ": pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                 ") equals the transparent colour in 16 bits");
      }
    }
  }
}

ImageListItem ListItemOf(const Picture& picture) {
  ImageListItem item;
  item.PatternWidth = uint16_t(picture.PatternWidth);
  item.PatternHeight = uint16_t(picture.PatternHeight);
  item.Transparent = picture.Transparent;
  item.TransparentColour = picture.Transparent ? picture.Key : 0;
  return item;
}

void CheckAsTheGameDoes(const Picture& picture, int index) {
  const uint16_t key = ToRgb565(picture.Key);
  const bool keyUsed =
      picture.Transparent && std::any_of(picture.Pixels.begin(), picture.Pixels.end(),
                                         [&](uint32_t px) { return ToRgb565(px) == key; });
  try {
    CheckPicture(ListItemOf(picture), {picture.Width, picture.Height, keyUsed},
                 &kImageUses[size_t(index)]);
  } catch (const DataFileError& error) {
    throw std::runtime_error(std::to_string(index) + " " + kImageUses[size_t(index)].Name + ": " +
                             error.what());
  }
}

Picture Finish(const Canvas& canvas, const Picture& backdrop, double threshold,
               const std::string& name, uint32_t key) {
  if (backdrop.Width != canvas.Width() || backdrop.Height != canvas.Height()) {
    throw std::runtime_error(name + ": backdrop size differs from the picture");
  }
  Picture out(canvas.Width(), canvas.Height(), key);
  out.Key = key;
  for (int y = 0; y < out.Height; ++y) {
    for (int x = 0; x < out.Width; ++x) {
      double r;
      double g;
      double b;
      double a;
      canvas.Read(x, y, r, g, b, a);
      if (threshold > 0 && a < threshold) continue;
      const Rgb behind = Hex(backdrop.At(x, y));
      const uint32_t px = Quantise(Mix(behind, Rgb{r, g, b}, a), x, y);
      if (ToRgb565(px) == ToRgb565(key)) {
        throw std::runtime_error(name + ": pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                 ") would equal the transparent colour in 16 bits");
      }
      out.At(x, y) = px;
    }
  }
  return out;
}

}  // namespace cirrolux::art
