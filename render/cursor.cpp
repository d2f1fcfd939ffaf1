#include "render/cursor.h"

#include "platform/catalogue.h"

namespace cirrolux {

namespace {
constexpr int32_t kCursorHotSpot = 16;  // the aim point within the cursor's picture
}  // namespace

void DrawCursor(const GameState& state, Display& display) {
  const int32_t x = state.Dragging ? state.DragX : state.MouseX;
  const int32_t y = state.Dragging ? state.DragY : state.MouseY;
  display.DrawPattern(image::Cursor, x - kCursorHotSpot, y - kCursorHotSpot, 0);
}

}  // namespace cirrolux
