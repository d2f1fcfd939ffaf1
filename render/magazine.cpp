/*
 * Draws the magazine's shells from the round count.
 */
#include "render/magazine.h"

#include "platform/catalogue.h"

namespace cirrolux {

void DrawMagazine(const GameState& state, Display& display) {
  // Shell n stands at 780 - 18n, so three rounds give 726, 744 and 762. An Ammo below 1 draws
  // none.
  for (int32_t n = state.Ammo; n >= 1; --n) display.DrawPattern(image::Shell, 780 - 18 * n, 540, 0);
}

}  // namespace cirrolux
