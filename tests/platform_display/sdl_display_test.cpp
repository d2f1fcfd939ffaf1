// The SDL display, headless: opening and closing with the closing event, drawing image items by
// index, items surviving a reopening, failed loads, and the screenshot read back by ImageMagick.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/formats/bmp.h"
#include "platform/formats/list_files.h"
#include "platform/formats/whole_file.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sprite.h"
#include "tests/platform_display/test_pictures.h"
#include "tests/support/process.h"

namespace cirrolux {
namespace {

using test::TempFolder;

constexpr uint32_t kKey = 0x00FF00;  // green: left out
// The test list holds two pictures, not the game's 26: loaded without the game's catalogue.
constexpr std::span<const ImageUse> kAnyList{};
constexpr uint32_t kRed = 0xFF0000, kWhite = 0xFFFFFF, kBlue = 0x0000FF;

class SdlDisplayTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
  static void TearDownTestSuite() { SDL_Quit(); }

  // Item 0: a 4 x 2 picture cut into two 2 x 2 cells, red with one key pixel in cell 0 and
  // blue in cell 1. Item 1: a white 3 x 3 square.
  std::string WriteList() {
    ImageListItem cells;
    cells.PatternWidth = 2;
    cells.PatternHeight = 2;
    cells.TransparentColour = kKey;
    cells.Png = test::MakePng(4, 2, [](int x, int y) {
      if (x == 1 && y == 0) return kKey;
      return x < 2 ? kRed : kBlue;
    });
    ImageListItem white;
    white.TransparentColour = kKey;
    white.Png = test::MakePng(3, 3, [](int, int) { return kWhite; });
    const std::string path = folder_.File("data.dxg");
    WriteWholeFile(path, SerializeImageList({cells, white}));
    return path;
  }

  static uint16_t At(const SdlDisplay& d, int x, int y) {
    return d.SurfacePixels()[static_cast<size_t>(y) * kSurfaceWidth + x];
  }

  TempFolder folder_;
};

TEST_F(SdlDisplayTest, OpensShowingTheWindowAndClosesWithTheClosingEvent) {
  SdlDisplay display("Cirrolux");
  SDL_Window* window = SDL_GetWindowFromID(display.WindowId());
  ASSERT_NE(window, nullptr);
  EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN, 0u);
  EXPECT_FALSE(display.SurfaceReady());

  std::vector<std::string> log;
  display.SetClosingHandler([&] { log.push_back(display.IsOpen() ? "open" : "closing"); });
  display.OpenDisplay();
  EXPECT_TRUE(display.SurfaceReady());
  EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN, 0u);
  display.ClearSurface(0);
  display.PresentFrame();
  EXPECT_FALSE(display.PresentWaits());  // no vertical blank without a screen: the loop paces
  EXPECT_GE(display.RefreshPeriod(), std::chrono::milliseconds(1));
  EXPECT_LE(display.RefreshPeriod(), std::chrono::milliseconds(100));
  EXPECT_FALSE(display.HasFocus());  // shown, but the desktop never gave it the focus

  display.OpenDisplay();  // reopening closes first
  EXPECT_EQ(log, std::vector<std::string>{"closing"});
  display.CloseDisplay();
  EXPECT_FALSE(display.SurfaceReady());
  display.CloseDisplay();  // nothing left to close
  display.PresentFrame();  // nothing while closed
  EXPECT_EQ(log, (std::vector<std::string>{"closing", "closing"}));
}

// The switch that lets the tests of the loop's pace run on a screen that waits for its refresh, as
// a graphics card with vsync does.
TEST_F(SdlDisplayTest, SimulatedVsyncMakesEachPresentWaitForTheNextRefresh) {
  setenv(SdlDisplay::kSimulateVsyncVariable, "50", 1);
  SdlDisplay display("Cirrolux");
  unsetenv(SdlDisplay::kSimulateVsyncVariable);
  display.OpenDisplay();
  EXPECT_TRUE(display.PresentWaits());
  EXPECT_EQ(display.RefreshPeriod(), std::chrono::milliseconds(20));
  display.PresentFrame();
  // Four presents end on the fourth refresh after the first one returned. That return may come
  // late on a busy machine (anything under a refresh), so more than three whole refreshes of
  // 20 ms must pass; a present that does not wait takes a millisecond or two for all four.
  const uint64_t before = SDL_GetTicks64();
  for (int i = 0; i < 4; ++i) display.PresentFrame();
  EXPECT_GE(SDL_GetTicks64() - before, 59u);
}

TEST_F(SdlDisplayTest, FullScreenFillsTheDesktopAndMapsThePointerThroughTheScaling) {
  SdlDisplay display("Cirrolux");
  SDL_Window* window = SDL_GetWindowFromID(display.WindowId());
  SDL_Rect desktop{};
  ASSERT_EQ(SDL_GetDisplayBounds(0, &desktop), 0);
  ASSERT_FALSE(desktop.w == kSurfaceWidth && desktop.h == kSurfaceHeight)
      << "the picture must scale";

  display.SetFullScreenOption(true);
  display.OpenDisplay();
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_EQ(w, desktop.w);
  EXPECT_EQ(h, desktop.h);
  int32_t x = -1;
  int32_t y = -1;
  display.WindowToSurface(0, 0, x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  display.WindowToSurface(w - 1, h - 1, x, y);
  EXPECT_EQ(x, kSurfaceWidth - 1);
  EXPECT_EQ(y, kSurfaceHeight - 1);

  // The pointer put on a surface point reads back as that point.
  display.WarpPointer(300, 200);
  int wx = 0;
  int wy = 0;
  SDL_GetMouseState(&wx, &wy);
  display.WindowToSurface(wx, wy, x, y);
  EXPECT_EQ(x, 300);
  EXPECT_EQ(y, 200);

  display.SetFullScreenOption(false);
  display.OpenDisplay();
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_EQ(w, kSurfaceWidth);
  EXPECT_EQ(h, kSurfaceHeight);
}

TEST_F(SdlDisplayTest, DrawsItemsByIndexAndRefusesMissingOnes) {
  SdlDisplay display("Cirrolux");
  display.LoadImageList(WriteList(), kAnyList);
  display.OpenDisplay();
  display.ClearSurface(0x1234);
  display.DrawPattern(0, 10, 20, 0);
  display.DrawPattern(0, 799, 599, 1);  // clipped to its top-left pixel
  display.DrawPattern(0, 50, 50, 2);    // no such pattern: nothing
  EXPECT_EQ(At(display, 10, 20), 0xF800);
  EXPECT_EQ(At(display, 11, 20), 0x1234);  // the key pixel is left out
  EXPECT_EQ(At(display, 10, 21), 0xF800);
  EXPECT_EQ(At(display, 11, 21), 0xF800);
  EXPECT_EQ(At(display, 799, 599), 0x001F);
  EXPECT_EQ(At(display, 798, 599), 0x1234);
  EXPECT_EQ(At(display, 50, 50), 0x1234);

  for (const int index : {2, -1, 1000}) {
    try {
      display.DrawPattern(index, 0, 0, 0);
      ADD_FAILURE() << "no error for index " << index;
    } catch (const ListIndexError& e) {
      EXPECT_EQ(std::string(e.what()), "List index out of bounds (" + std::to_string(index) + ")");
    }
  }
}

TEST_F(SdlDisplayTest, ItemsSurviveClosingAndReopening) {
  SdlDisplay display("Cirrolux");
  display.LoadImageList(WriteList(), kAnyList);
  display.OpenDisplay();
  display.CloseDisplay();
  display.OpenDisplay();
  display.ClearSurface(0);
  display.DrawPattern(1, 0, 0, 0);
  EXPECT_EQ(At(display, 2, 2), 0xFFFF);
}

TEST_F(SdlDisplayTest, FailedLoadNamesTheFileAndKeepsTheItems) {
  SdlDisplay display("Cirrolux");
  display.LoadImageList(WriteList(), kAnyList);

  const std::string damaged = folder_.File("damaged.dxg");
  folder_.Write("damaged.dxg", "CXIL\x01");
  try {
    display.LoadImageList(damaged);
    ADD_FAILURE() << "no error";
  } catch (const DataFileError& e) {
    EXPECT_EQ(std::string(e.what()), damaged + ": truncated header");
  }
  // As the game loads it, the list must hold every picture the game draws.
  const std::string twoPictures = WriteList();
  try {
    display.LoadImageList(twoPictures);
    ADD_FAILURE() << "no error";
  } catch (const DataFileError& e) {
    EXPECT_EQ(std::string(e.what()), twoPictures + ": holds 2 pictures; the game needs 26");
  }
  const std::string missing = folder_.File("missing.dxg");
  try {
    display.LoadImageList(missing);
    ADD_FAILURE() << "no error";
  } catch (const DataFileError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Cannot open file " + missing, 0), 0u) << e.what();
  }

  display.ClearSurface(0);
  display.DrawPattern(1, 0, 0, 0);
  EXPECT_EQ(At(display, 0, 0), 0xFFFF);
}

TEST_F(SdlDisplayTest, ScreenshotIsACopyThatImageMagickReads) {
  const auto convert = test::FindProgram("convert");
  if (!convert) GTEST_SKIP() << "ImageMagick's convert is not installed";
  SdlDisplay display("Cirrolux");
  display.LoadImageList(WriteList(), kAnyList);
  display.ClearSurface(0x0841);
  display.DrawPattern(1, -1, -1, 0);    // white, clipped at the top left corner
  display.DrawPattern(0, 797, 597, 0);  // red with its key pixel, near the bottom right corner
  Bitmap24 bitmap;
  CaptureRgb565(display.SurfacePixels().data(), kSurfaceWidth, kSurfaceHeight, kSurfaceWidth,
                bitmap);
  const std::vector<uint16_t> captured(display.SurfacePixels().begin(),
                                       display.SurfacePixels().end());
  display.ClearSurface(0);  // the capture keeps the picture of its moment

  const std::string path = folder_.File("Screen0.bmp");
  ASSERT_TRUE(WriteBmpFile(path, bitmap));
  EXPECT_EQ(std::filesystem::file_size(path), 1'440'054u);
  EXPECT_FALSE(WriteBmpFile(path, bitmap));  // never written over

  const struct { int X, Y; } corners[] = {{0, 0}, {794, 594}};
  for (const auto& corner : corners) {
    const std::string crop = "6x6+" + std::to_string(corner.X) + "+" + std::to_string(corner.Y);
    const test::ReadBack read = test::ReadWithImageMagick(*convert, path, crop);
    ASSERT_EQ(read.Width, 6);
    ASSERT_EQ(read.Height, 6);
    for (int y = 0; y < 6; ++y) {
      for (int x = 0; x < 6; ++x) {
        const Rgb888 want = ExpandRgb565(captured[(corner.Y + y) * kSurfaceWidth + corner.X + x]);
        const Rgb888 got = read.At(x, y);
        EXPECT_TRUE(got.R == want.R && got.G == want.G && got.B == want.B)
            << "pixel " << corner.X + x << "," << corner.Y + y;
      }
    }
  }
  const Rgb888 white = test::ReadWithImageMagick(*convert, path, "1x1+0+0").At(0, 0);
  EXPECT_TRUE(white.R == 255 && white.G == 255 && white.B == 255);
}

TEST_F(SdlDisplayTest, UnwritableScreenshotRaisesTheCreateError) {
  SdlDisplay display("Cirrolux");
  Bitmap24 bitmap;
  CaptureRgb565(display.SurfacePixels().data(), kSurfaceWidth, kSurfaceHeight, kSurfaceWidth,
                bitmap);
  const std::string path = folder_.File("no such folder/Screen0.bmp");
  try {
    WriteBmpFile(path, bitmap);
    ADD_FAILURE() << "no error";
  } catch (const FileCreateError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot create file " + path);
  }
}

}  // namespace
}  // namespace cirrolux
