// Where the surface lies in the window and how mouse points map to surface pixels, for the window
// and drawable sizes the game meets: windowed, full screen on common screens, HiDPI.
#include <gtest/gtest.h>

#include "platform/surface_viewport.h"
#include "tests/platform_display/case_name.h"

namespace cirrolux {
namespace {

// The surface every case maps onto is 800 x 600, a 4:3 picture, so each fit below is the largest
// 4:3 rectangle the drawable holds.
constexpr int kW = 800, kH = 600;

// One drawable size and the rectangle, in drawable pixels, that the surface must fill in it.
struct FitCase {
  int DrawableW, DrawableH;
  ViewRect Expected;
};

class FitSurfaceTest : public ::testing::TestWithParam<FitCase> {};

// Whichever side runs out first sets the scale, and the other side is centred: 1366 x 768 is
// limited by its height, so the surface is 768 x 800 / 600 = 1024 wide with its left at (1366 -
// 1024) / 2 = 171; 1280 x 1024 is limited by its width, so it is 1280 x 600 / 800 = 960 high with
// its top at 32.
TEST_P(FitSurfaceTest, KeepsTheAspectCentred) {
  const FitCase& c = GetParam();
  const ViewRect r = FitSurface(c.DrawableW, c.DrawableH, kW, kH);
  EXPECT_EQ(r.X, c.Expected.X);
  EXPECT_EQ(r.Y, c.Expected.Y);
  EXPECT_EQ(r.W, c.Expected.W);
  EXPECT_EQ(r.H, c.Expected.H);
}

// At 640 x 480 the surface is shown shrunk, not cropped; a drawable of 0 x 0 gives an empty
// rectangle rather than a failure.
INSTANTIATE_TEST_SUITE_P(Sizes, FitSurfaceTest,
                         ::testing::Values(FitCase{800, 600, {0, 0, 800, 600}},
                                           FitCase{1600, 1200, {0, 0, 1600, 1200}},
                                           FitCase{1366, 768, {171, 0, 1024, 768}},
                                           FitCase{1920, 1080, {240, 0, 1440, 1080}},
                                           FitCase{3840, 2160, {480, 0, 2880, 2160}},
                                           FitCase{1280, 1024, {0, 32, 1280, 960}},
                                           FitCase{640, 480, {0, 0, 640, 480}},
                                           FitCase{0, 0, {0, 0, 0, 0}}));

// A window point and the surface pixel it must read as.
struct PointCase {
  int32_t WindowX, WindowY;
  int32_t SurfaceX, SurfaceY;
};

// One window set-up with the points checked on it; the flag decides whether the warp test's round
// trip can hold.
struct MappingCase {
  const char* What;
  WindowGeometry Window;
  std::vector<PointCase> Points;
  bool AtLeastSurfaceSize;  // every surface pixel covers a whole window point or more
};

void PrintTo(const MappingCase& c, std::ostream* os) { *os << c.What; }

class MouseMappingTest : public ::testing::TestWithParam<MappingCase> {};

// Each listed point must land on its own pixel; points in the bars beside the picture, or outside
// the window, read as the nearest surface edge.
TEST_P(MouseMappingTest, MapsPointsToPixels) {
  const MappingCase& c = GetParam();
  for (const PointCase& p : c.Points) {
    const SurfacePoint s = WindowToSurfacePoint(c.Window, kW, kH, p.WindowX, p.WindowY);
    EXPECT_EQ(s.X, p.SurfaceX) << c.What << " at " << p.WindowX << "," << p.WindowY;
    EXPECT_EQ(s.Y, p.SurfaceY) << c.What << " at " << p.WindowX << "," << p.WindowY;
  }
}

// The window's four corner points must read as the four surface corners, and points 50 beyond the
// window on either side still read as the nearest corner, never outside 0..799 or 0..599.
TEST_P(MouseMappingTest, ScreenEdgesReadTheSurfaceEdges) {
  const MappingCase& c = GetParam();
  const int32_t right = c.Window.WindowW - 1;
  const int32_t bottom = c.Window.WindowH - 1;
  const struct {
    int32_t Wx, Wy, Sx, Sy;
  } corners[] = {{0, 0, 0, 0},           {right, 0, kW - 1, 0},
                 {0, bottom, 0, kH - 1}, {right, bottom, kW - 1, kH - 1},
                 {-50, -50, 0, 0},       {right + 50, bottom + 50, kW - 1, kH - 1}};
  for (const auto& k : corners) {
    const SurfacePoint s = WindowToSurfacePoint(c.Window, kW, kH, k.Wx, k.Wy);
    EXPECT_EQ(s.X, k.Sx) << c.What << " at " << k.Wx << "," << k.Wy;
    EXPECT_EQ(s.Y, k.Sy) << c.What << " at " << k.Wx << "," << k.Wy;
  }
}

// Surface to window and back must return the first pixel, so a pointer warped to a pixel reads as
// that pixel.
TEST_P(MouseMappingTest, WarpLandsOnTheSamePixel) {
  const MappingCase& c = GetParam();
  // A surface shown smaller than itself has pixels that no window point reaches.
  if (!c.AtLeastSurfaceSize) return;
  // Each axis on its own, across its whole length, along the middle of the other.
  for (int32_t x = 0; x < kW; ++x) {
    const SurfacePoint w = SurfaceToWindowPoint(c.Window, kW, kH, x, kH / 2);
    const SurfacePoint back = WindowToSurfacePoint(c.Window, kW, kH, w.X, w.Y);
    // ASSERT rather than EXPECT stops at the first pixel that misses, instead of reporting up to
    // 800 failures.
    ASSERT_EQ(back.X, x) << c.What;
    ASSERT_EQ(back.Y, kH / 2) << c.What;
  }
  // The same check down the height, at surface x 400.
  for (int32_t y = 0; y < kH; ++y) {
    const SurfacePoint w = SurfaceToWindowPoint(c.Window, kW, kH, kW / 2, y);
    const SurfacePoint back = WindowToSurfacePoint(c.Window, kW, kH, w.X, w.Y);
    ASSERT_EQ(back.X, kW / 2) << c.What;
    ASSERT_EQ(back.Y, y) << c.What;
  }
}

// Full screen 1366 x 768: window x 1193 is 1022 points into the picture, and 1022 x 800 / 1024 =
// 798.4 gives pixel 798, while 1194 gives 799.2 and pixel 799. Window y 10 must read as 8, though
// 10 x 600 / 768 is 7.8. At twice the points the picture spans window x 240 to 1679, so 1680 is
// the first bar point and reads as 799.
INSTANTIATE_TEST_SUITE_P(
    Screens, MouseMappingTest,
    ::testing::Values(MappingCase{"windowed",
                                  {800, 600, 800, 600},
                                  {{0, 0, 0, 0},
                                   {799, 599, 799, 599},
                                   {400, 300, 400, 300},
                                   {123, 45, 123, 45},
                                   {-5, 700, 0, 599}},
                                  true},
                      MappingCase{"windowed on a HiDPI screen",
                                  {800, 600, 1600, 1200},
                                  {{1, 2, 1, 2}, {799, 599, 799, 599}, {400, 300, 400, 300}},
                                  true},
                      MappingCase{
                          "full screen 1366 x 768",
                          {1366, 768, 1366, 768},
                          // The picture is 1024 x 768 from x = 171; left of it is the left bar.
                          {{170, 384, 0, 300},
                           {171, 0, 0, 0},
                           {683, 384, 400, 300},
                           {1193, 767, 798, 599},
                           {1194, 767, 799, 599},
                           {1300, 10, 799, 8}},
                          true},
                      MappingCase{"full screen 1920 x 1080",
                                  {1920, 1080, 1920, 1080},
                                  {{100, 540, 0, 300},
                                   {240, 0, 0, 0},
                                   {960, 540, 400, 300},
                                   {1679, 1079, 799, 599},
                                   {1800, 1079, 799, 599}},
                                  true},
                      MappingCase{"full screen 3840 x 2160 at twice the points",
                                  {1920, 1080, 3840, 2160},
                                  {{239, 540, 0, 300},
                                   {240, 0, 0, 0},
                                   {960, 540, 400, 300},
                                   {1679, 1079, 799, 599},
                                   {1680, 0, 799, 0}},
                                  true},
                      MappingCase{"full screen 3840 x 2160",
                                  {3840, 2160, 3840, 2160},
                                  {{480, 0, 0, 0}, {1920, 1080, 400, 300}, {3359, 2159, 799, 599}},
                                  true},
                      MappingCase{"full screen smaller than the surface",
                                  {640, 480, 640, 480},
                                  {{320, 240, 400, 300}},
                                  false}),
    test::ByWhat());

}  // namespace
}  // namespace cirrolux
