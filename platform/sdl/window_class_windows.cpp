#include "platform/sdl/window_class.h"

namespace cirrolux {

// Windows matches a window to its program by the executable, whose icon and version information
// the game carries; the class name is SDL's own.
void NameWindowClass(const char* /*applicationId*/) {}

}  // namespace cirrolux
