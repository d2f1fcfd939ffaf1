/*
 * Allocator bytes in use, rounded down to kilobytes.
 */
#include "tests/support/resident_memory.h"

#include <malloc.h>

namespace cirrolux::test {

long ResidentKilobytes() { return static_cast<long>(mallinfo().uordblks / 1024); }

}  // namespace cirrolux::test
