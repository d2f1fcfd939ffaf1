/*
 * Fills a zeroed tm with localtime_r, which needs no shared static buffer.
 */
#include "platform/local_time.h"

namespace cirrolux {

std::tm LocalTime(std::time_t seconds) {
  std::tm local{};
  localtime_r(&seconds, &local);
  return local;
}

}  // namespace cirrolux
