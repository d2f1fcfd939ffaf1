#include "render/sprite_text.h"

#include <algorithm>

#include "platform/catalogue.h"
#include "render/positions.h"

namespace cirrolux {

namespace {
constexpr int32_t kGlyphAdvance = 18;
constexpr size_t kMaxCharacters = 255;  // the count is a byte
constexpr int32_t kCursorHotSpot = 16;
}  // namespace

void WriteXY(Display& display, int32_t x, int32_t y, const std::string& text) {
  const size_t count = std::min(text.size(), kMaxCharacters);
  for (size_t j = 0; j < count; ++j) {
    const char c = text[j];
    if (c < '0' || c > '9') continue;
    display.DrawPattern(image::Digits, x + kGlyphAdvance * static_cast<int32_t>(j), y, c - '0');
  }
}

void DrawAmmunition(const GameState& state, Display& display) {
  for (int32_t n = state.Ammo; n >= 1; --n) display.DrawPattern(image::Shell, 780 - 18 * n, 540, 0);
}

void DrawScoreAndTime(const GameState& state, Display& display) {
  WriteXY(display, 10, 10, std::to_string(state.Score));
  WriteXY(display, 740, 10, std::to_string(state.TimeLeft));
}

void DrawCloud(const GameState& state, Display& display) {
  const int32_t x = BonusX(state);
  const int32_t y = BonusY(state);
  for (const Puff& puff : state.Puffs) {
    display.DrawPattern(image::SmokePuff, x - 10 - puff.DX, y + puff.DY, 0);
  }
}

void DrawOverlays(const GameState& state, Display& display) {
  if (state.Paused) display.DrawPattern(image::PausePanel, 331, 268, 0);
  if (state.GameOver) display.DrawPattern(image::GameOverPanel, 254, 200, 0);
  if (state.HelpShown) display.DrawPattern(image::HelpPanel, 254, 200, 0);
}

void DrawCursor(const GameState& state, Display& display) {
  const int32_t x = state.Dragging ? state.DragX : state.MouseX;
  const int32_t y = state.Dragging ? state.DragY : state.MouseY;
  display.DrawPattern(image::Cursor, x - kCursorHotSpot, y - kCursorHotSpot, 0);
}

}  // namespace cirrolux
