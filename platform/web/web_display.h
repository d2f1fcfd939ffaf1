#pragma once
// The display in a page: the 800 x 600 RGB565 back surface with the image list drawn onto it,
// shown on the page's canvas as RGBA (the page scales it crisp, aspect kept), full screen being
// the page's own. The browser calls the loop once per display refresh, so presenting paces
// nothing: each pass that draws shows its frame at the next refresh.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/sprite.h"
#include "platform/web/changed_picture.h"

namespace cirrolux {

class WebDisplay final : public DisplayDevice {
 public:
  WebDisplay();

  bool SurfaceReady() override { return open_; }
  void ClearSurface(uint16_t colour) override;
  void DrawPattern(int index, int32_t x, int32_t y, int pattern) override;
  void PresentFrame() override;
  std::span<const uint16_t> SurfacePixels() const override { return surface_; }

  void SetFullScreenOption(bool fullScreen) override { fullScreen_ = fullScreen; }
  bool FullScreenOption() const override { return fullScreen_; }
  // Opens the canvas, asking the page for its full screen when the option is set (given at the
  // player's next click or key where the browser asks for a gesture), leaving it otherwise.
  void OpenDisplay() override;
  void CloseDisplay() override;
  bool IsOpen() const override { return open_; }
  void SetClosingHandler(std::function<void()> handler) override { closing_ = std::move(handler); }

  // Replaces every image item by the file's (decoded with stb_image, the same checks as on the
  // desktop). Raises DataFileError naming the file and keeps the items it had.
  void LoadImageList(const std::string& path) override;
  // A page cannot move the pointer: the window's own tracking of it goes to the point instead.
  void WarpPointer(int32_t x, int32_t y) override;
  void SetWarpHandler(std::function<void(int32_t, int32_t)> handler) { warp_ = std::move(handler); }

  bool PresentWaits() const override { return false; }
  // 0: the refreshes pace the frames, one per pass.
  std::chrono::nanoseconds RefreshPeriod() const override { return std::chrono::nanoseconds(0); }

  // The player left the page's full screen by the browser's own means (Esc, F11): the option
  // follows, so that the next Alt+Enter goes back to it.
  void FullScreenLeft() { fullScreen_ = false; }
  // Frames shown since the start, a frame like the one before included (the canvas keeps it).
  uint64_t FramesPresented() const { return framesPresented_; }

 private:
  bool open_ = false;
  bool fullScreen_ = true;
  std::function<void()> closing_;
  std::function<void(int32_t, int32_t)> warp_;
  std::vector<uint16_t> surface_;
  std::vector<uint32_t> rgba_;
  ChangedPicture shown_;
  std::vector<Sprite> items_;
  uint64_t framesPresented_ = 0;
};

}  // namespace cirrolux
