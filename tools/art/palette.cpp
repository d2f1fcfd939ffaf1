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
  // Light enough overhead for the dark birds to stand out against it at every height they fly.
  static constexpr Stop kStops[] = {{0, Hex(0x78AEF0)},   {130, Hex(0x88B8EE)},
                                    {250, Hex(0x9AC4EE)}, {330, Hex(0xBCD9EE)},
                                    {375, Hex(0xDCE9EC)}, {600, Hex(0xE6EEEA)}};
  return Ramp(kStops, y);
}

Rgb DuskSky(double y) {
  // Golden hour over the same countryside: a soft blue overhead (light enough for the birds as by
  // day), turning through lilac and rose, never grey, into a golden band above the hills and a
  // warm haze below, against which the blue far hills stand as they do at dusk.
  static constexpr Stop kStops[] = {
      {0, Hex(0x8CACE2)},   {95, Hex(0xA8A6DC)},  {140, Hex(0xDAA6B8)}, {185, Hex(0xF0BC9A)},
      {225, Hex(0xF4C892)}, {268, Hex(0xF2CE9E)}, {320, Hex(0xEED2AA)}, {600, Hex(0xEAD2B0)}};
  return Ramp(kStops, y);
}

Rgb EitherSky(double y) { return Mix(MorningSky(y), DuskSky(y), 0.5); }

}  // namespace cirrolux::art
