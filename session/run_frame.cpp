/*
 * Runs one frame in order: rules before drawing, the drawing, rules after, then the present.
 */
#include "session/run_frame.h"

#include "game/frame_rules.h"
#include "render/frame.h"

namespace cirrolux {

bool RunFrame(GameState& state, Display& display) {
  // Without a surface no rule runs, and false tells the caller nothing was presented.
  if (!display.SurfaceReady()) return false;
  BeforeFrame(state);
  DrawFrame(state, display);
  AfterFrame(state);
  display.PresentFrame();
  return true;
}

}  // namespace cirrolux
