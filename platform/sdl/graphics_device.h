#pragma once
// Whether the machine has a graphics device that OpenGL could draw with, one answer per system
// (graphics_device_posix.cpp, graphics_device_windows.cpp).

namespace cirrolux {

// Without a device OpenGL can only rasterise in software, and finding that out by making an
// OpenGL renderer costs about 300 ms at every start and some 50 MB of libraries (LLVM among them)
// and threads for the rest of the run.
bool HasGraphicsDevice();

}  // namespace cirrolux
