/*
 * Composes a frame by calling the render parts back to front, each drawing over the ones before.
 * The panels and the cursor come after either branch, so they stay on top.
 */
#include "render/frame.h"

#include "render/cursor.h"
#include "render/magazine.h"
#include "render/panels.h"
#include "render/play_field.h"
#include "render/sprite_text.h"
#include "render/title_screen.h"

namespace cirrolux {

void DrawFrame(const GameState& state, Display& display) {
  if (state.Intro) {
    DrawTitleScreen(state, display);
  } else {
    DrawSky(state, display);
    DrawClouds(state, display);
    DrawFlyingLayers(state, display);
    DrawNearScenery(state, display);
    DrawMagazine(state, display);
    DrawScoreAndTime(state, display);
  }
  DrawPanels(state, display);
  DrawCursor(state, display);
}

}  // namespace cirrolux
