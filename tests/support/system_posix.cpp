#include "tests/support/system.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace cirrolux::test {

void SetEnvUnlessSet(const char* name, const char* value) { setenv(name, value, 0); }

std::string MakeTempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "cirrolux-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

bool PermissionBitsStopUs() { return ::geteuid() != 0; }

}  // namespace cirrolux::test
