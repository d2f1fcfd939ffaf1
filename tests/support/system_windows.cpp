#include "tests/support/system.h"

#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace cirrolux::test {
namespace {

std::filesystem::path Under(const std::string& base) {
  return base.empty() ? std::filesystem::temp_directory_path() : std::filesystem::path(base);
}

}  // namespace

void SetEnvUnlessSet(const char* name, const char* value) {
  if (std::getenv(name) == nullptr) _putenv_s(name, value);
}

std::string MakeTempFolder(const std::string& base) {
  // The C library has no mkdtemp: a new name of this process, made until one is free.
  namespace fs = std::filesystem;
  const std::string stem = "cirrolux-test-" + std::to_string(::GetCurrentProcessId()) + "-";
  for (int n = 0; n < 1000; ++n) {
    const fs::path folder = Under(base) / (stem + std::to_string(n));
    std::error_code error;
    if (fs::create_directory(folder, error)) return folder.generic_string();
  }
  throw std::runtime_error("cannot make a temporary folder");
}

bool PermissionBitsStopUs() { return false; }

}  // namespace cirrolux::test
