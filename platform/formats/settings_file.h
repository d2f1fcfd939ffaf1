#pragma once
// Reading the settings file "config.dat": its first 8 bytes, with the messages a player is shown
// when they cannot be read. What the bytes mean is the settings record's business
// (game/settings.h).
#include <array>
#include <cstdint>
#include <string>

namespace cirrolux {

using SettingsBytes = std::array<uint8_t, 8>;

// Reads exactly the first 8 bytes of the file at `path`. Raises InOutError with the run time's
// message: "File not found", "File access denied", "Read beyond end of file" (a file shorter than
// 8 bytes), or the system's own description of any other failure.
SettingsBytes ReadSettingsFile(const std::string& path);

}  // namespace cirrolux
