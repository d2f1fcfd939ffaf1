#pragma once
// The world's one palette and light. The sun stands low in the upper left: lit faces look up and
// left, shadows fall to the lower right. Depth is atmospheric: a far thing is its near colour mixed
// toward the haze of the horizon sky.
#include <cstdint>

#include "tools/art/colour.h"

namespace cirrolux::art {

// Morning sky and the dusk sky of the alternative tile, by screen row.
Rgb MorningSky(double y);
Rgb DuskSky(double y);
// Halfway between the two: what the edges of the scenery are blended over, since F2 swaps only
// the sky and a fringe of either sky would show as a light seam against the other.
Rgb EitherSky(double y);

inline constexpr Rgb kHaze = Hex(0xC3DCEC);  // the sky just above the hills
inline constexpr Rgb kSunlight = Hex(0xFFF3D2);

// How far each depth is mixed toward the haze.
inline constexpr double kFarthest = 0.62;  // the far range
inline constexpr double kFar = 0.42;       // the wooded ridge
inline constexpr double kMiddle = 0.26;    // village, windmill, poplars
inline constexpr double kNearish = 0.08;   // the farm, the fields

constexpr Rgb Hazed(Rgb c, double amount) { return Mix(c, kHaze, amount); }

// Greens from the sunlit crest of a field down into its shade, and the foliage.
inline constexpr Rgb kGrassLight = Hex(0xB5D56E);
inline constexpr Rgb kGrass = Hex(0x79B347);
inline constexpr Rgb kGrassDeep = Hex(0x4A8A36);
inline constexpr Rgb kLeafLight = Hex(0x7DB84A);
inline constexpr Rgb kLeaf = Hex(0x3F8A2E);
inline constexpr Rgb kLeafDark = Hex(0x24591F);
inline constexpr Rgb kBark = Hex(0x5E3E26);

// Buildings.
inline constexpr Rgb kWall = Hex(0xF0E4CA);
inline constexpr Rgb kStone = Hex(0xD8CDB4);
inline constexpr Rgb kRoof = Hex(0xC25A3A);
inline constexpr Rgb kSlate = Hex(0x566677);
inline constexpr Rgb kBarn = Hex(0xB23A2C);
inline constexpr Rgb kWood = Hex(0x7A5232);

// Lettering and panels.
inline constexpr Rgb kInk = Hex(0x1F3652);   // headings, outlines
inline constexpr Rgb kText = Hex(0x34302A);  // body text on the plate
inline constexpr Rgb kPlate = Hex(0xFBF4E2);
inline constexpr Rgb kPlateShade = Hex(0xEEE0BE);
inline constexpr Rgb kAccent = Hex(0xB3362B);
inline constexpr Rgb kGold = Hex(0xF2C14E);

}  // namespace cirrolux::art
