#pragma once
// Where the 800 x 600 surface lies in the window, and how window points of mouse events map to
// surface pixels and back. Plain arithmetic on the sizes, so it can be checked for any screen.
#include <cstdint>

namespace cirrolux {

struct ViewRect {
  int X = 0, Y = 0, W = 0, H = 0;
};

// The window as SDL describes it: its size in points (what mouse events and warps use) and the
// size of its drawable in pixels (larger on HiDPI screens).
struct WindowGeometry {
  int WindowW = 0, WindowH = 0;
  int DrawableW = 0, DrawableH = 0;
};

struct SurfacePoint {
  int32_t X = 0, Y = 0;
};

// The largest rectangle of the surface's aspect that fits the drawable, centred: black bars fill
// the rest. A drawable of exactly 800 x 600 gives the surface unscaled.
ViewRect FitSurface(int drawableW, int drawableH, int surfaceW, int surfaceH);

// The surface pixel under a window point, clamped to the surface, so that the screen's edge
// reads 0 or the last pixel in every mode and at every scale. The point is taken at its centre.
SurfacePoint WindowToSurfacePoint(const WindowGeometry& window, int surfaceW, int surfaceH,
                                  int32_t windowX, int32_t windowY);

// The window point over the centre of a surface pixel (the pixel clamped to the surface first);
// mapping it back with WindowToSurfacePoint gives the same pixel wherever the surface is shown at
// least at its own size.
SurfacePoint SurfaceToWindowPoint(const WindowGeometry& window, int surfaceW, int surfaceH,
                                  int32_t surfaceX, int32_t surfaceY);

}  // namespace cirrolux
