/*
 * Maps between window points and the pixels of a fixed-size surface drawn letterboxed in the
 * window. FitSurface picks the centred rectangle of the surface's aspect inside the drawable. Both
 * point mappings recompute that rectangle on every call and map each axis on its own, through
 * window points, drawable pixels and the view rectangle. Nothing is kept between calls.
 */
#include "platform/surface_viewport.h"

#include <algorithm>
#include <cmath>

namespace cirrolux {

namespace {

// One axis: a point in window units to a surface pixel, through the drawable and the view.
int32_t MapAxis(int32_t point, int windowSize, int drawableSize, int viewPos, int viewSize,
                int surfaceSize) {
  // A zero-sized window or view, which FitSurface gives for any non-positive size, maps every
  // point to 0.
  if (windowSize <= 0 || viewSize <= 0) return 0;
  // Example: with a 1920 window and drawable and a 1440-wide view at 240, point 240 gives 240.5,
  // then 0.5 * 800 / 1440, which floors to pixel 0. Points in the bars clamp to the edge.
  const double pixel = (static_cast<double>(point) + 0.5) * drawableSize / windowSize;
  const double surface = std::floor((pixel - viewPos) * surfaceSize / viewSize);
  return static_cast<int32_t>(std::clamp(surface, 0.0, static_cast<double>(surfaceSize - 1)));
}

int32_t UnmapAxis(int32_t pixel, int windowSize, int drawableSize, int viewPos, int viewSize,
                  int surfaceSize) {
  if (drawableSize <= 0 || surfaceSize <= 0) return 0;
  const double p = std::clamp(pixel, 0, surfaceSize - 1) + 0.5;
  // Surface pixel 0 gives 240 + 0.5 * 1440 / 800 = 240.9, which floors to window point 240.
  const double drawable = viewPos + p * viewSize / surfaceSize;
  return static_cast<int32_t>(std::floor(drawable * windowSize / drawableSize));
}

}  // namespace

ViewRect FitSurface(int drawableW, int drawableH, int surfaceW, int surfaceH) {
  if (drawableW <= 0 || drawableH <= 0 || surfaceW <= 0 || surfaceH <= 0) return {};
  // Compare the aspects in integers: which side of the drawable limits the picture.
  const int64_t wide = int64_t{drawableW} * surfaceH;
  const int64_t tall = int64_t{drawableH} * surfaceW;
  ViewRect r;
  if (wide >= tall) {  // bars left and right (or none)
    r.H = drawableH;
    // Example: 1920 x 1080 against 800 x 600 gives wide 1152000 and tall 864000, so H = 1080 and W
    // = 1440, with X = 240. Truncating keeps W within the drawable.
    r.W = static_cast<int>(tall / surfaceH);
  } else {  // bars above and below
    r.W = drawableW;
    r.H = static_cast<int>(wide / surfaceW);
  }
  r.X = (drawableW - r.W) / 2;
  r.Y = (drawableH - r.H) / 2;
  return r;
}

SurfacePoint WindowToSurfacePoint(const WindowGeometry& window, int surfaceW, int surfaceH,
                                  int32_t windowX, int32_t windowY) {
  const ViewRect v = FitSurface(window.DrawableW, window.DrawableH, surfaceW, surfaceH);
  return {MapAxis(windowX, window.WindowW, window.DrawableW, v.X, v.W, surfaceW),
          MapAxis(windowY, window.WindowH, window.DrawableH, v.Y, v.H, surfaceH)};
}

SurfacePoint SurfaceToWindowPoint(const WindowGeometry& window, int surfaceW, int surfaceH,
                                  int32_t surfaceX, int32_t surfaceY) {
  const ViewRect v = FitSurface(window.DrawableW, window.DrawableH, surfaceW, surfaceH);
  return {UnmapAxis(surfaceX, window.WindowW, window.DrawableW, v.X, v.W, surfaceW),
          UnmapAxis(surfaceY, window.WindowH, window.DrawableH, v.Y, v.H, surfaceH)};
}

}  // namespace cirrolux
