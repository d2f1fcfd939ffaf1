/*
 * Overlays the fixed panels according to the state's flags.
 */
#include "render/panels.h"

#include "platform/catalogue.h"

namespace cirrolux {

void DrawPanels(const GameState& state, Display& display) {
  if (state.Paused) display.DrawPattern(image::PausePanel, 331, 268, 0);
  if (state.GameOver) display.DrawPattern(image::GameOverPanel, 254, 200, 0);
  // Help shares the game-over position, so with both flags set it covers that panel.
  if (state.HelpShown) display.DrawPattern(image::HelpPanel, 254, 200, 0);
}

}  // namespace cirrolux
