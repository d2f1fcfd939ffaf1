/*
 * Copies one pattern cell of a sheet onto a target picture, skipping each pixel that falls outside
 * the target and each pixel for which IsClear holds.
 */
#include "tools/art/compose.h"

namespace cirrolux::art {

void DrawPattern(Picture& target, const Picture& item, int pattern, int x, int y) {
  const int cw = item.CellWidth();
  const int ch = item.CellHeight();
  const int columns = item.Width / cw;
  // An out-of-range pattern draws nothing.
  if (pattern < 0 || pattern >= item.PatternCount()) return;
  // Cells are numbered row by row: with 4 columns, pattern 6 starts at column 2 of row 1.
  const int sx = (pattern % columns) * cw;
  const int sy = (pattern / columns) * ch;
  for (int row = 0; row < ch; ++row) {
    const int ty = y + row;
    if (ty < 0 || ty >= target.Height) continue;
    for (int col = 0; col < cw; ++col) {
      const int tx = x + col;
      if (tx < 0 || tx >= target.Width) continue;
      const uint32_t px = item.At(sx + col, sy + row);
      if (!IsClear(item, px)) target.At(tx, ty) = px;
    }
  }
}

}  // namespace cirrolux::art
