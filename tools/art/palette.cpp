#include "tools/art/palette.h"

#include <iterator>

namespace cirrolux::art {

namespace {

struct Stop {
  double Y;
  Rgb Colour;
};

template <size_t N>
Rgb Ramp(const Stop (&stops)[N], double y) {
  if (y <= stops[0].Y) return stops[0].Colour;
  for (size_t i = 1; i < N; ++i) {
    if (y <= stops[i].Y) {
      const double t = (y - stops[i - 1].Y) / (stops[i].Y - stops[i - 1].Y);
      // Smooth the joins between stops so the ramp shows no kinks.
      return Mix(stops[i - 1].Colour, stops[i].Colour, t * t * (3 - 2 * t));
    }
  }
  return stops[N - 1].Colour;
}

}  // namespace

Rgb MorningSky(double y) {
  static constexpr Stop kStops[] = {{0, Hex(0x3F7ED0)},   {130, Hex(0x5B9BE0)},
                                    {250, Hex(0x8EBFEA)}, {330, Hex(0xBCD9EE)},
                                    {375, Hex(0xDCE9EC)}, {600, Hex(0xE6EEEA)}};
  return Ramp(kStops, y);
}

Rgb DuskSky(double y) {
  // Golden hour over the same countryside: a soft, warm blue overhead (light enough for the birds
  // to stand out against it as they do by day), a golden band above the hills, and toward the
  // horizon the pale haze the far hills are painted in, so that the unchanged scenery sits in it.
  static constexpr Stop kStops[] = {
      {0, Hex(0x6A8BBE)},   {95, Hex(0x93A8C6)},  {140, Hex(0xCDB9A8)}, {185, Hex(0xEFC690)},
      {225, Hex(0xF4CF98)}, {268, Hex(0xE6D8BE)}, {320, Hex(0xD3DCDD)}, {600, Hex(0xDCE3DF)}};
  return Ramp(kStops, y);
}

}  // namespace cirrolux::art
