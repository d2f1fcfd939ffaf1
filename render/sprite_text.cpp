/*
 * Writes numbers as digit sprites, with each digit's value as its pattern index.
 */
#include "render/sprite_text.h"

#include <algorithm>

#include "platform/catalogue.h"

namespace cirrolux {

namespace {
constexpr int32_t kGlyphAdvance = 18;
constexpr size_t kMaxCharacters = 255;  // the count is a byte
}  // namespace

void WriteXY(Display& display, int32_t x, int32_t y, const std::string& text) {
  const size_t count = std::min(text.size(), kMaxCharacters);
  for (size_t j = 0; j < count; ++j) {
    const char c = text[j];
    if (c < '0' || c > '9') continue;
    // The position comes from j, so a skipped character still leaves its 18 px gap. For example,
    // '7' at j 2 draws pattern 7 at x + 36.
    display.DrawPattern(image::Digits, x + kGlyphAdvance * static_cast<int32_t>(j), y, c - '0');
  }
}

// A negative number's minus sign is skipped but still keeps its place.
void DrawScoreAndTime(const GameState& state, Display& display) {
  WriteXY(display, 10, 10, std::to_string(state.Score));
  WriteXY(display, 740, 10, std::to_string(state.TimeLeft));
}

}  // namespace cirrolux
