#pragma once
// The local time of day of a moment, as the system's own calls give it (local_time_posix.cpp,
// local_time_windows.cpp).
#include <ctime>

namespace cirrolux {

std::tm LocalTime(std::time_t seconds);

}  // namespace cirrolux
