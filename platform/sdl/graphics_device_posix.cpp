#include "platform/sdl/graphics_device.h"

#include <filesystem>
#include <system_error>

namespace cirrolux {

// A DRM device (Mesa's hardware drivers) or NVIDIA's own.
bool HasGraphicsDevice() {
  std::error_code error;
  return std::filesystem::exists("/dev/dri", error) ||
         std::filesystem::exists("/dev/nvidiactl", error);
}

}  // namespace cirrolux
