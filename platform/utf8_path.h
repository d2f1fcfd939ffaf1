#pragma once
// Paths are UTF-8 strings everywhere in the game. std::filesystem takes and gives them as UTF-8
// only through char8_t: on Windows its plain strings are in the system's ANSI code page, which
// cannot hold every folder name.
#include <filesystem>
#include <string>

namespace cirrolux {

inline std::filesystem::path PathOfUtf8(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string Utf8Of(const std::filesystem::path& path) {
  const std::u8string utf8 = path.u8string();
  return std::string(utf8.begin(), utf8.end());
}

}  // namespace cirrolux
