/*
 * Splits an RGB565 picture into a sheet of equal cells and draws one cell onto a 16-bit surface.
 * MakeSprite works out in advance the runs of non-key pixels in every row of every whole cell.
 * DrawSprite then copies each run with memcpy instead of testing the key pixel by pixel. The run
 * lists are indexed by picture row times columns plus column, with one closing entry, and
 * DrawSprite relies on that layout.
 */
#include "platform/sdl/sprite.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace cirrolux {

Sprite MakeSprite(std::vector<uint16_t> pixels, int width, int height, int patternWidth,
                  int patternHeight, uint16_t key, bool transparent) {
  Sprite s;
  s.Width = width;
  s.Height = height;
  // A pattern size of 0 makes the whole picture a single cell.
  s.PatternWidth = patternWidth == 0 ? width : patternWidth;
  s.PatternHeight = patternHeight == 0 ? height : patternHeight;
  // Integer division: a picture 100 pixels wide with 32-pixel cells has 3 columns, and its last 4
  // pixels are never drawn.
  s.Columns = s.PatternWidth > 0 ? width / s.PatternWidth : 0;
  s.Rows = s.PatternHeight > 0 ? height / s.PatternHeight : 0;
  s.Key = key;
  s.Transparent = transparent;
  s.Pixels = std::move(pixels);

  // Runs are split at the cell borders, so that a cell's runs never reach into its neighbour.
  const int used = s.Rows * s.PatternHeight;  // rows below the last whole cell are never drawn
  s.SpanStart.reserve(static_cast<size_t>(used) * s.Columns + 1);
  for (int r = 0; r < used; ++r) {
    const uint16_t* row = s.Pixels.data() + static_cast<size_t>(r) * width;
    for (int c = 0; c < s.Columns; ++c) {
      s.SpanStart.push_back(static_cast<uint32_t>(s.Spans.size()));
      const uint16_t* cell = row + c * s.PatternWidth;
      int x = 0;
      // Skips keyed pixels, then gathers unkeyed ones. For a 4-pixel cell row K,a,b,K this gives
      // the run {1,2}. With transparency off, the whole row becomes one run {0,4}.
      while (x < s.PatternWidth) {
        while (x < s.PatternWidth && transparent && cell[x] == key) ++x;
        const int begin = x;
        while (x < s.PatternWidth && !(transparent && cell[x] == key)) ++x;
        if (x > begin) {
          s.Spans.push_back({static_cast<uint16_t>(begin), static_cast<uint16_t>(x - begin)});
        }
      }
    }
  }
  // The closing entry lets DrawSprite read SpanStart[at + 1] for the last cell row too.
  s.SpanStart.push_back(static_cast<uint32_t>(s.Spans.size()));
  return s;
}

void DrawSprite(const Sprite& s, int pattern, int32_t x, int32_t y, const Surface16& target) {
  if (pattern < 0 || pattern >= s.PatternCount()) return;
  const int column = pattern % s.Columns, row = pattern / s.Columns;

  // The visible part of the cell, in cell coordinates; 64-bit so that far-off positions cannot
  // overflow.
  const int64_t left = std::max<int64_t>(0, -int64_t{x});
  const int64_t right = std::min<int64_t>(s.PatternWidth, int64_t{target.Width} - x);
  const int64_t top = std::max<int64_t>(0, -int64_t{y});
  const int64_t bottom = std::min<int64_t>(s.PatternHeight, int64_t{target.Height} - y);
  if (left >= right || top >= bottom) return;

  // A cell lying fully inside the surface horizontally needs no per-run clipping.
  const bool whole = left == 0 && right == s.PatternWidth;
  for (int64_t cy = top; cy < bottom; ++cy) {
    const int64_t pictureRow = int64_t{row} * s.PatternHeight + cy;
    const uint16_t* src =
        s.Pixels.data() + pictureRow * s.Width + int64_t{column} * s.PatternWidth;
    // Indexed from the surface row, never from a point left of it.
    uint16_t* line = target.Pixels + (y + cy) * target.Pitch;
    const size_t at = static_cast<size_t>(pictureRow * s.Columns + column);
    const SpriteSpan* span = s.Spans.data() + s.SpanStart[at];
    const SpriteSpan* end = s.Spans.data() + s.SpanStart[at + 1];
    if (whole) {
      for (; span != end; ++span) {
        // Length counts uint16_t pixels, hence two bytes per pixel.
        std::memcpy(line + (x + span->X), src + span->X, size_t{span->Length} * 2);
      }
    } else {
      for (; span != end; ++span) {
        // Each run is cut to the visible columns left..right. For example, run {1,5} with left 3
        // and right 8 copies columns 3 to 5.
        const int64_t a = std::max<int64_t>(span->X, left);
        const int64_t b = std::min<int64_t>(span->X + span->Length, right);
        if (a < b) std::memcpy(line + (x + a), src + a, static_cast<size_t>(b - a) * 2);
      }
    }
  }
}

}  // namespace cirrolux
