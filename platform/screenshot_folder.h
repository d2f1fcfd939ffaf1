#pragma once
// Where the game's screenshots go: new files in the working folder on the desktop, downloads in a
// page. The screenshot itself, its picture and its name, is the game's (render/screenshot.h).
#include <cstdint>
#include <span>
#include <string>

namespace cirrolux {

class ScreenshotFolder {
 public:
  virtual ~ScreenshotFolder() = default;

  // Keeps `bytes` as a new file called `name`, whole or not at all. False, with nothing kept, when
  // an entry of that name exists or appears meanwhile (none is ever replaced). Raises
  // FileCreateError ("Cannot create file <name>") when the file cannot be made or written.
  virtual bool AddFile(const std::string& name, std::span<const uint8_t> bytes) = 0;
};

}  // namespace cirrolux
