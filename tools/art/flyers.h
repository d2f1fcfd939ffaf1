#pragma once
// What flies in the sky: clouds and smoke (soft, computed pixel by pixel), the bird that is the
// target at two depths, and the bonus airship.
#include <cairo.h>

#include <cstdint>

#include "tools/art/picture.h"

namespace cirrolux::art {

// A cloud filling the canvas, lit from the upper left, with a ragged base and a neutral grey
// underside that suits the morning and the dusk sky alike: a high bank broken into three groups
// of small tufts, or a towering heap west of its middle; seed varies its puffs. haze mixes it
// toward the horizon haze (a higher, smaller cloud reads farther).
enum class CloudShape { Bank, Heap };
void PaintCloud(Canvas& canvas, uint64_t seed, CloudShape shape, double haze);

// One puff of soft grey-white smoke with a darker core and a ragged edge, inside the canvas.
void PaintSmoke(Canvas& canvas);

// The bird in its own space, facing right: its body (tail to bill) fills the box 0..95 x 0..40;
// the wings beat from about 33 px above that box's top to about 17 px below its bottom. phase
// 0..1 is the wing beat (0: wings highest). scale is how large the caller draws that space (1 for
// the near bird); the outline keeps its width in pixels at every size. The far bird is the same
// drawing, smaller: it is told apart by its size, not by a paler colour.
inline constexpr double kBirdBodyWidth = 95;
inline constexpr double kBirdBodyHeight = 40;
void PaintBird(cairo_t* cr, double phase, double scale);

// The airship facing right in a 145 x 66 box; its envelope and gondola fill y 10..65.
void PaintAirship(cairo_t* cr);

}  // namespace cirrolux::art
