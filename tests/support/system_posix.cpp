/*
 * POSIX versions of the test system calls: temporary folders come from mkdtemp, the environment
 * from setenv, and the permission check goes by the effective user id.
 */
#include "tests/support/system.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace cirrolux::test {
namespace {

std::filesystem::path Under(const std::string& base) {
  return base.empty() ? std::filesystem::temp_directory_path() : std::filesystem::path(base);
}

}  // namespace

// An overwrite flag of 0 keeps a value the caller already set.
void SetEnvUnlessSet(const char* name, const char* value) { setenv(name, value, 0); }

std::string MakeTempFolder(const std::string& base) {
  std::string pattern = (Under(base) / "cirrolux-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

// Effective id 0 is the superuser, whom permission bits do not stop.
bool PermissionBitsStopUs() { return ::geteuid() != 0; }

}  // namespace cirrolux::test
