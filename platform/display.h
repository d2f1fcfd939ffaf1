#pragma once
// What the frame and the screenshot need of the display, and what the main loop needs besides to
// open, close and pace it. The SDL display implements both; tests use recording displays.
#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace cirrolux {

// The back surface: 800 x 600 pixels of 16 bits (RGB565).
inline constexpr int kSurfaceWidth = 800;
inline constexpr int kSurfaceHeight = 600;

class Display {
 public:
  virtual ~Display() = default;

  // True only while the display is open and usable; false means: skip the frame.
  virtual bool SurfaceReady() = 0;
  // Fills the back surface with one RGB565 colour (the game passes 0, black).
  virtual void ClearSurface(uint16_t colour) = 0;
  // Copies pattern `pattern` of image item `index` with its top-left corner at (x, y), clipped at
  // the surface edges, leaving out the item's transparent colour. A pattern the item lacks draws
  // nothing; an index the list lacks raises ListIndexError.
  virtual void DrawPattern(int index, int32_t x, int32_t y, int pattern) = 0;
  // Shows the finished back surface; nothing while the display is closed.
  virtual void PresentFrame() = 0;
  // The back surface as it is now, row after row, kSurfaceWidth pixels a row: what a screenshot
  // copies.
  virtual std::span<const uint16_t> SurfacePixels() const = 0;
};

class DisplayDevice : public Display {
 public:
  // The full-screen option, read when the display opens.
  virtual void SetFullScreenOption(bool fullScreen) = 0;
  virtual bool FullScreenOption() const = 0;
  // Closes the display if open, then opens it in the mode of the option and shows the window.
  // Raises DisplayModeError when the mode cannot be made; the display then stays closed.
  virtual void OpenDisplay() = 0;
  // Raises the closing event, then releases the display and leaves full screen. Nothing when
  // closed.
  virtual void CloseDisplay() = 0;
  virtual bool IsOpen() const = 0;
  // The closing event, raised by every CloseDisplay of an open display.
  virtual void SetClosingHandler(std::function<void()> handler) = 0;

  // Replaces every image item by the file's. Raises DataFileError naming the file.
  virtual void LoadImageList(const std::string& path) = 0;
  // Puts the system pointer on the surface point (x, y).
  virtual void WarpPointer(int32_t x, int32_t y) = 0;

  // Whether PresentFrame waits for the screen's next refresh; where it does not, the loop paces
  // its frames itself, one per RefreshPeriod.
  virtual bool PresentWaits() const = 0;
  virtual std::chrono::nanoseconds RefreshPeriod() const = 0;
};

}  // namespace cirrolux
