#include "render/frame.h"

#include "render/frame_rules.h"
#include "render/play_field.h"
#include "render/sprite_text.h"
#include "render/title_screen.h"

namespace cirrolux {

void DXTimer1Timer(GameState& state, Display& display) {
  if (!display.SurfaceReady()) return;
  if (state.Intro) {
    DrawTitleScreen(state, display);
  } else {
    DrawSky(state, display);
    // A panel freezes the view, and the shake stays as it was when the panel came up.
    if (!state.Paused && !state.HelpShown && !state.GameOver) ScrollAndShake(state);
    DrawClouds(state, display);
    // Before the craft is drawn, so that the frame that ends its fall already shows the new start.
    EndBonusFall(state);
    DrawFlyingLayers(state, display);
    // After both target layers: a fallen target is seen once more where it fell.
    EndTargetFalls(state);
    DrawNearScenery(state, display);
    DrawAmmunition(state, display);
    DrawScoreAndTime(state, display);
  }
  DrawOverlays(state, display);
  DrawCursor(state, display);
  display.PresentFrame();
}

}  // namespace cirrolux
