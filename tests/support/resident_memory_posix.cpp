/*
 * Reads the second field of /proc/self/statm, resident pages, and converts them to kilobytes; an
 * unreadable file gives 0.
 */
#include "tests/support/resident_memory.h"

#include <unistd.h>

#include <cstdio>

namespace cirrolux::test {

long ResidentKilobytes() {
  long pages = 0;
  long resident = 0;
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr) return 0;
  if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
  std::fclose(statm);
  // With 4096-byte pages each page counts 4.
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace cirrolux::test
