#pragma once
// File tests the game makes: by existence of a regular file, never of a folder.
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/utf8_path.h"

namespace cirrolux {

inline bool IsRegularFile(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(PathOfUtf8(path), error);
}

}  // namespace cirrolux
