#include "platform/web/web_display.h"

#include <algorithm>

#include "platform/errors.h"
#include "platform/formats/rgb565.h"
#include "platform/formats/whole_file.h"
#include "platform/web/page.h"
#include "platform/web/stb_image_list.h"

namespace cirrolux {

namespace {

// Every RGB565 colour as RGBA bytes in memory order (red first, alpha 255), made on first use.
const uint32_t* RgbaOfRgb565() {
  static const std::vector<uint32_t> kTable = [] {
    std::vector<uint32_t> t(65536);
    for (uint32_t c = 0; c < t.size(); ++c) {
      const Rgb888 p = ExpandRgb565(static_cast<uint16_t>(c));
      t[c] = 0xFF000000u | (uint32_t{p.B} << 16) | (uint32_t{p.G} << 8) | p.R;
    }
    return t;
  }();
  return kTable.data();
}

}  // namespace

WebDisplay::WebDisplay()
    : surface_(size_t{kSurfaceWidth} * kSurfaceHeight),
      rgba_(size_t{kSurfaceWidth} * kSurfaceHeight) {}

void WebDisplay::ClearSurface(uint16_t colour) {
  std::fill(surface_.begin(), surface_.end(), colour);
}

void WebDisplay::DrawPattern(int index, int32_t x, int32_t y, int pattern) {
  if (index < 0 || static_cast<size_t>(index) >= items_.size()) throw ListIndexError(index);
  DrawSprite(items_[static_cast<size_t>(index)], pattern, x, y,
             {surface_.data(), kSurfaceWidth, kSurfaceHeight, kSurfaceWidth});
}

void WebDisplay::PresentFrame() {
  if (!open_) return;
  ++framesPresented_;
  // A frame like the one on the canvas is shown already: handing it over again would only cost
  // the page a copy and the browser a pass of its compositor.
  if (!shown_.Take(surface_)) return;
  const uint32_t* table = RgbaOfRgb565();
  std::transform(surface_.begin(), surface_.end(), rgba_.begin(),
                 [table](uint16_t c) { return table[c]; });
  page::Present({reinterpret_cast<const uint8_t*>(rgba_.data()), rgba_.size() * 4});
}

void WebDisplay::OpenDisplay() {
  CloseDisplay();
  page::SetFullScreen(fullScreen_);
  // The page cleared the canvas when the splash went.
  shown_.Forget();
  open_ = true;
}

void WebDisplay::CloseDisplay() {
  if (!open_) return;
  open_ = false;
  if (closing_) closing_();
}

void WebDisplay::LoadImageList(const std::string& path) {
  items_ = DecodeImageListWithStb(ReadWholeFile(path), path);
}

void WebDisplay::WarpPointer(int32_t x, int32_t y) {
  if (warp_) warp_(x, y);
}

}  // namespace cirrolux
