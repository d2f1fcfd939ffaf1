/*
 * File helpers for tests, and the TempFolder behind them: a folder is made by MakeTempFolder,
 * filled with Write, read back with ReadFile and listed with Names, then removed with all its
 * contents when the object goes.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/system.h"

namespace cirrolux::test {

// A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code missing;
  // With the error_code form, a missing folder yields an end iterator instead of throwing, so the
  // list is empty.
  for (const auto& entry : std::filesystem::directory_iterator(folder, missing)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TempFolder::TempFolder(const std::string& base) : path_(MakeTempFolder(base)) {}

// Owner rights are restored before removal, because a folder without write or search rights can
// stop remove_all from deleting its entries; all errors are ignored so the destructor never
// throws.
TempFolder::~TempFolder() {
  std::error_code ignored;
  // Undo read-only modes a test may have set, so that everything can be removed.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
  }
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void TempFolder::Write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(File(name), std::ios::binary);
  out << bytes;
  // Checked after writing, so a refused open or a short write raises with the path.
  if (!out) throw std::runtime_error("cannot write " + File(name));
}

}  // namespace cirrolux::test
