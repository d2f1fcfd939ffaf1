#pragma once
// File tests the game makes: by existence of a regular file, never of a folder.
#include <filesystem>
#include <string>
#include <system_error>

namespace cirrolux {

inline bool IsRegularFile(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

}  // namespace cirrolux
