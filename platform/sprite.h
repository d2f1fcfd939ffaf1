#pragma once
// One image item ready for drawing: its picture in RGB565, cut into equal pattern cells, with the
// opaque runs of every cell row worked out once, so that drawing copies whole runs and never
// compares a pixel with the transparent colour.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/formats/rgb565.h"

namespace cirrolux {

// A run of opaque pixels in one row of a cell, from the cell's left edge.
struct SpriteSpan {
  uint16_t X = 0;
  uint16_t Length = 0;
};

struct Sprite {
  int Width = 0, Height = 0;                // the whole picture
  int PatternWidth = 0, PatternHeight = 0;  // one cell (the whole picture when 0 was given)
  int Columns = 0, Rows = 0;                // cells that fit whole
  uint16_t Key = 0;                         // the transparent colour in RGB565
  bool Transparent = true;                  // whether Key is left out
  std::vector<uint16_t> Pixels;             // Width x Height, row by row
  // The runs of row r of the picture inside cell column c are
  // Spans[SpanStart[r * Columns + c]] up to Spans[SpanStart[r * Columns + c + 1]].
  std::vector<SpriteSpan> Spans;
  std::vector<uint32_t> SpanStart;

  int PatternCount() const { return Columns * Rows; }
};

// Builds a sprite from its RGB565 picture. A pattern size of 0 means the whole picture on that
// axis; cells that do not fit whole are no patterns.
Sprite MakeSprite(std::vector<uint16_t> pixels, int width, int height, int patternWidth,
                  int patternHeight, uint16_t key, bool transparent);

// A 16-bit surface to draw on; pitch in pixels.
struct Surface16 {
  uint16_t* Pixels = nullptr;
  int Width = 0, Height = 0;
  ptrdiff_t Pitch = 0;
};

// Copies pattern `pattern` of the sprite with its top-left corner at (x, y), clipped at every
// edge, leaving out the transparent colour. A pattern the sprite lacks draws nothing.
void DrawSprite(const Sprite& sprite, int pattern, int32_t x, int32_t y, const Surface16& target);

}  // namespace cirrolux
