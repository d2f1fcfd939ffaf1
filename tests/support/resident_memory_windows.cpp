#include "tests/support/resident_memory.h"

#include <windows.h>
// After windows.h, whose types it uses.
#include <psapi.h>

namespace cirrolux::test {

// The working set: the pages of the process in memory.
long ResidentKilobytes() {
  PROCESS_MEMORY_COUNTERS counters{};
  if (::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters) == 0) return 0;
  return static_cast<long>(counters.WorkingSetSize / 1024);
}

}  // namespace cirrolux::test
