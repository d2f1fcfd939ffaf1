#pragma once
// Moments of the game's clock as a failed check prints them: the time since the clock's start.
#include <ostream>

#include "platform/clock.h"

namespace cirrolux {

inline void PrintTo(TimePoint moment, std::ostream* os) {
  *os << moment.time_since_epoch().count() << " ns";
}

inline void PrintTo(TimePointMs moment, std::ostream* os) {
  *os << moment.time_since_epoch().count() << " ms";
}

}  // namespace cirrolux
