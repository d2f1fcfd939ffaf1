#include "platform/sdl/graphics_device.h"

namespace cirrolux {

// Windows always has a device that Direct3D draws with; SDL's renderer falls back by itself.
bool HasGraphicsDevice() { return true; }

}  // namespace cirrolux
