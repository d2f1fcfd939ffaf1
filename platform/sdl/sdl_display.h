#pragma once
// The display on SDL2: the game's window, an 800 x 600 RGB565 software back surface, the image
// list drawn onto it, and the presentation of the surface, full screen (scaled to fit, aspect kept,
// black bars) or in an unscaled 800 x 600 client area centred on the desktop.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "platform/catalogue.h"
#include "platform/display.h"

namespace cirrolux {

class SdlDisplay final : public DisplayDevice {
 public:
  // Creates the game's window, hidden, with the given caption. SDL's video must be initialised.
  // Make the display before any other window asks SDL for a window surface: it tells SDL to give
  // window surfaces the plain software path (see OpenDisplay).
  explicit SdlDisplay(const std::string& caption);
  ~SdlDisplay() override;
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;

  // What the frame and the screenshot use.
  bool SurfaceReady() override;
  void ClearSurface(uint16_t colour) override;
  void DrawPattern(int index, int32_t x, int32_t y, int pattern) override;
  void PresentFrame() override;
  std::span<const uint16_t> SurfacePixels() const override;

  // The full-screen option, read when the display opens.
  void SetFullScreenOption(bool fullScreen) override;
  bool FullScreenOption() const override;
  // Closes the display if open, then opens it in the mode of the option and shows the window.
  // Full screen keeps the pointer on the game's screen while the window has the focus (on a second
  // monitor it would otherwise slip off the edge the game scrolls at), and stays up when the focus
  // goes to another window.
  // Raises DisplayModeError ("Display mode cannot be changed (800x600 16bit)") when the full-screen
  // window or a renderer cannot be made; the display then stays closed while the window is shown,
  // so that the player can still switch modes. Presentation uses the system's accelerated
  // renderer unless it rasterises in software (as on a virtual X server), where SDL's software
  // renderer costs a fraction of the time.
  void OpenDisplay() override;
  // Raises the closing event, then releases the renderer and leaves full screen. Nothing when
  // closed.
  void CloseDisplay() override;
  bool IsOpen() const override;
  void SetClosingHandler(std::function<void()> handler) override;

  // Replaces every image item by the file's. Raises DataFileError naming the file and keeps the
  // items it had. The list must hold every picture the game draws, each as the game expects it
  // (DecodeImageList); the second form checks against `uses` instead, for lists of other uses.
  void LoadImageList(const std::string& path) override;
  void LoadImageList(const std::string& path, std::span<const ImageUse> uses);

  // The window's identity, for routing SDL events.
  uint32_t WindowId() const;
  // Whether the window has the keyboard focus.
  bool HasFocus() const;
  // Window points of SDL mouse events to surface pixels, clamped to 0..799 and 0..599.
  void WindowToSurface(int32_t windowX, int32_t windowY, int32_t& x, int32_t& y) const;
  // Puts the system pointer on the surface point (x, y).
  void WarpPointer(int32_t x, int32_t y) override;
  // Whether presenting waits for the vertical blank: false on software renderers, and false once
  // a renderer that claims to wait has been seen returning from presents again and again well
  // within a refresh period (PresentWaitCheck).
  bool PresentWaits() const override;
  // The refresh period of the screen the window is on (60 Hz when unknown).
  std::chrono::nanoseconds RefreshPeriod() const override;

  // For tests of the loop's pace only: CIRROLUX_SIMULATE_VSYNC=<Hz> in the environment makes
  // every present sleep to the next refresh of a screen of that rate, as a graphics card that
  // waits for the vertical blank does, and report that it waits.
  static constexpr const char* kSimulateVsyncVariable = "CIRROLUX_SIMULATE_VSYNC";

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace cirrolux
