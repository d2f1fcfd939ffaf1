#include "platform/sprite.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace cirrolux {

Sprite MakeSprite(std::vector<uint16_t> pixels, int width, int height, int patternWidth,
                  int patternHeight, uint16_t key, bool transparent) {
  Sprite s;
  s.Width = width;
  s.Height = height;
  s.PatternWidth = patternWidth == 0 ? width : patternWidth;
  s.PatternHeight = patternHeight == 0 ? height : patternHeight;
  s.Columns = s.PatternWidth > 0 ? width / s.PatternWidth : 0;
  s.Rows = s.PatternHeight > 0 ? height / s.PatternHeight : 0;
  s.Key = key;
  s.Transparent = transparent;
  s.Pixels = std::move(pixels);

  // Runs are split at the cell borders, so that a cell's runs never reach into its neighbour.
  const int used = s.Rows * s.PatternHeight;  // rows below the last whole cell are never drawn
  s.SpanStart.reserve(static_cast<size_t>(used) * static_cast<size_t>(s.Columns) + 1);
  for (int r = 0; r < used; ++r) {
    const uint16_t* row = s.Pixels.data() + static_cast<size_t>(r) * static_cast<size_t>(width);
    for (int c = 0; c < s.Columns; ++c) {
      s.SpanStart.push_back(static_cast<uint32_t>(s.Spans.size()));
      const uint16_t* cell = row + static_cast<ptrdiff_t>(c) * s.PatternWidth;
      int x = 0;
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
  s.SpanStart.push_back(static_cast<uint32_t>(s.Spans.size()));
  s.Spans.shrink_to_fit();  // kept for the whole game: no room left over from its growth
  return s;
}

namespace {

// Copies a run of n >= 1 pixels. About three in ten of a frame's runs are shorter than 16 pixels
// (the ragged edges of foliage, clouds and hills): those are copied with two overlapping moves of
// a fixed size, which the compiler makes into plain loads and stores, since a call into the
// library's memcpy, with its size dispatch, costs more than such a copy itself.
template <typename Word>
inline void CopyOverlapping(unsigned char* to, const unsigned char* from, size_t bytes) {
  Word head;
  Word tail;
  std::memcpy(&head, from, sizeof(Word));
  std::memcpy(&tail, from + bytes - sizeof(Word), sizeof(Word));
  std::memcpy(to, &head, sizeof(Word));
  std::memcpy(to + bytes - sizeof(Word), &tail, sizeof(Word));
}

struct Bytes16 {
  unsigned char B[16];
};

inline void CopyRun(uint16_t* to, const uint16_t* from, size_t n) {
  auto* d = reinterpret_cast<unsigned char*>(to);
  const auto* s = reinterpret_cast<const unsigned char*>(from);
  const size_t bytes = n * sizeof(uint16_t);
  if (bytes > 32) {
    std::memcpy(d, s, bytes);
  } else if (bytes > 16) {
    CopyOverlapping<Bytes16>(d, s, bytes);
  } else if (bytes >= 8) {
    CopyOverlapping<uint64_t>(d, s, bytes);
  } else if (bytes >= 4) {
    CopyOverlapping<uint32_t>(d, s, bytes);
  } else {
    std::memcpy(d, s, 2);
  }
}

}  // namespace

void DrawSprite(const Sprite& s, int pattern, int32_t x, int32_t y, const Surface16& target) {
  if (pattern < 0 || pattern >= s.PatternCount()) return;
  const int column = pattern % s.Columns;
  const int row = pattern / s.Columns;

  // The visible part of the cell, in cell coordinates; 64-bit so that far-off positions cannot
  // overflow.
  const int64_t left = std::max<int64_t>(0, -int64_t{x});
  const int64_t right = std::min<int64_t>(s.PatternWidth, int64_t{target.Width} - x);
  const int64_t top = std::max<int64_t>(0, -int64_t{y});
  const int64_t bottom = std::min<int64_t>(s.PatternHeight, int64_t{target.Height} - y);
  if (left >= right || top >= bottom) return;

  const int64_t firstRow = int64_t{row} * s.PatternHeight + top;
  const uint16_t* src = s.Pixels.data() + firstRow * s.Width + int64_t{column} * s.PatternWidth;
  // Indexed from the surface row, never from a point left of it; the cell's column 0 lands on x.
  uint16_t* line = target.Pixels + (y + top) * target.Pitch;
  const SpriteSpan* spans = s.Spans.data();
  const uint32_t* start = s.SpanStart.data() + static_cast<size_t>(firstRow * s.Columns + column);
  const int64_t rows = bottom - top;
  if (!s.Transparent) {
    // Every row is one run: copy the visible part straight, without looking the runs up, so
    // that the next rows' copies need wait for no load (the sky is 4800 such rows a frame).
    const size_t bytes = static_cast<size_t>(right - left) * sizeof(uint16_t);
    for (int64_t r = 0; r < rows; ++r) {
      std::memcpy(line + (x + left), src + left, bytes);
      src += s.Width;
      line += target.Pitch;
    }
    return;
  }
  if (left == 0 && right == s.PatternWidth) {
    for (int64_t r = 0; r < rows; ++r) {
      const SpriteSpan* end = spans + start[1];
      for (const SpriteSpan* span = spans + start[0]; span != end; ++span) {
        CopyRun(line + (x + span->X), src + span->X, span->Length);
      }
      src += s.Width;
      line += target.Pitch;
      start += s.Columns;
    }
    return;
  }
  for (int64_t r = 0; r < rows; ++r) {
    // The runs of a row lie left to right: skip those that end left of the visible part and stop
    // at the first that starts right of it. Scenery wider than the screen has most of its runs
    // outside.
    const SpriteSpan* end = spans + start[1];
    const SpriteSpan* span =
        std::partition_point(spans + start[0], end,
                             [left](const SpriteSpan& run) { return run.X + run.Length <= left; });
    for (; span != end && span->X < right; ++span) {
      const int64_t a = std::max<int64_t>(span->X, left);
      const int64_t b = std::min<int64_t>(span->X + span->Length, right);
      CopyRun(line + (x + a), src + a, static_cast<size_t>(b - a));
    }
    src += s.Width;
    line += target.Pitch;
    start += s.Columns;
  }
}

}  // namespace cirrolux
