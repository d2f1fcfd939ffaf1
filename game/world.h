#pragma once
// The world the game is played in, in its own numbers: the size of the scene and of the view, and
// the limits and restarts of every path. The motion step, the frame's rules and the dealing of a
// scene share them.
#include <cstdint>

namespace cirrolux::world {

// The scene is 1600 px wide and seen through an 800-px view: ScrollX runs from 0 (the view at the
// left end) to -800 (at the right end).
inline constexpr int32_t kWidth = 1600;
inline constexpr int32_t kLeftEnd = 0;
inline constexpr int32_t kRightEnd = -800;
// The last column of the view: the pointer there, or at column 0, scrolls the view.
inline constexpr int32_t kLastColumn = 799;

// A cloud that has left the world at the right comes back from here.
inline constexpr int32_t kCloudRestartX = -200;
// Clouds are dealt in the first 1200 px of the world, targets at 0..1599 degrees of their path.
inline constexpr uint32_t kCloudDealWidth = 1200;
inline constexpr uint32_t kTargetDealDegrees = 1600;

// Paths, in degrees of their parameter. Targets and the bonus craft come back once they reach
// kPathEnd; a target whose fall has ended starts again at kPathStart.
inline constexpr int32_t kPathStart = -300;
inline constexpr int32_t kPathEnd = 3100;
// A target that comes back while the view is near the left end (ScrollX above
// kNearLeftEnd) reappears at kRespawnDegrees, in the right part of the world; otherwise somewhere
// in kRespawnSpread degrees from kPathStart, at the left.
inline constexpr int32_t kNearLeftEnd = -100;
inline constexpr int32_t kRespawnDegrees = 1550;
inline constexpr uint32_t kRespawnSpread = 600;
// On the title the targets loop over the part of the path the title shows.
inline constexpr int32_t kTitlePathEnd = 1300;
// The bonus craft advances 8 degrees a tick; after its fall it starts far to the left.
inline constexpr int32_t kBonusStep = 8;
inline constexpr int32_t kBonusRestartAfterFall = -3800;

// Falls, in px: a target's fall ends once it has dropped more than kTargetFallEnd, the craft's
// once it has dropped more than kBonusFallEnd.
inline constexpr int32_t kTargetFallEnd = 400;
inline constexpr uint8_t kBonusFallEnd = 200;

// The title scroller climbs while below kScrollerTurnHigh and falls while above kScrollerTurnLow,
// 2 px a tick: it runs 0..466, then 2..466.
inline constexpr int32_t kScrollerTurnHigh = 465;
inline constexpr int32_t kScrollerTurnLow = 2;
inline constexpr int32_t kScrollerStep = 2;

}  // namespace cirrolux::world
