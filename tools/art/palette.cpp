#include "tools/art/palette.h"

#include <iterator>

namespace cirrolux::art {

namespace {

struct Stop {
  double y;
  Rgb colour;
};

template <size_t N>
Rgb Ramp(const Stop (&stops)[N], double y) {
  if (y <= stops[0].y) return stops[0].colour;
  for (size_t i = 1; i < N; ++i) {
    if (y <= stops[i].y) {
      const double t = (y - stops[i - 1].y) / (stops[i].y - stops[i - 1].y);
      // Smooth the joins between stops so the ramp shows no kinks.
      return Mix(stops[i - 1].colour, stops[i].colour, t * t * (3 - 2 * t));
    }
  }
  return stops[N - 1].colour;
}

}  // namespace

Rgb MorningSky(double y) {
  static constexpr Stop kStops[] = {{0, Hex(0x3F7ED0)},   {130, Hex(0x5B9BE0)},
                                    {250, Hex(0x8EBFEA)}, {330, Hex(0xBCD9EE)},
                                    {375, Hex(0xDCE9EC)}, {600, Hex(0xE6EEEA)}};
  return Ramp(kStops, y);
}

Rgb DuskSky(double y) {
  // The warm band lies above the far hills, so it shows.
  static constexpr Stop kStops[] = {{0, Hex(0x1E2552)},   {90, Hex(0x3B3F7C)},
                                    {165, Hex(0x8A5A8E)}, {215, Hex(0xDE8A6C)},
                                    {262, Hex(0xF6B36A)}, {600, Hex(0xF8C47C)}};
  return Ramp(kStops, y);
}

}  // namespace cirrolux::art
