#include "render/title_screen.h"

#include <cstddef>

#include "platform/catalogue.h"
#include "render/positions.h"

namespace cirrolux {

namespace {

struct TitleTarget {
  size_t Index;  // into Targets
  int Image;
};

// The title shows two far and two near targets, never targets 1 and 2.
constexpr TitleTarget kTitleTargets[] = {
    {0, image::FarTarget},
    {4, image::FarTarget},
    {3, image::NearTarget},
    {5, image::NearTarget},
};

}  // namespace

void DrawTitleScreen(const GameState& state, Display& display) {
  display.ClearSurface(0);
  // The scroller shows only where the title picture drawn over it leaves it visible.
  display.DrawPattern(image::TitleScroller, 356, 423 - state.TitleOffset, 0);
  display.DrawPattern(image::TitlePicture, 0, 0, 0);
  for (const TitleTarget& shown : kTitleTargets) {
    const Target& target = state.Targets[shown.Index];
    display.DrawPattern(shown.Image, TargetX(target, state.ScrollX), TargetY(target), target.Frame);
  }
}

}  // namespace cirrolux
