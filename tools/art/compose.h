#pragma once
// A tiny compositor that draws pictures the way the game's display does: one pattern cell copied
// with its top-left corner at (x, y), clipped at the edges, leaving out the transparent colour.
// The backdrops of the finishing step and the scene previews are made with it.
#include "tools/art/picture.h"

namespace cirrolux::art {

void DrawPattern(Picture& target, const Picture& item, int pattern, int x, int y);

}  // namespace cirrolux::art
