#pragma once
// The music module file, read whole for the module player. Its content is the player's business:
// a file it cannot take simply leaves the game without music.
#include <cstdint>
#include <string>
#include <vector>

namespace cirrolux {

// The whole file; false when it cannot be read, is empty, or is larger than any module the game
// plays (64 MiB).
bool ReadModuleFile(const std::string& path, std::vector<uint8_t>& bytes);

}  // namespace cirrolux
