#include "web_ui/web_window.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/surface_viewport.h"
#include "platform/web/key_codes.h"
#include "platform/web/page.h"
#include "platform/web/stb_png.h"
#include "session/credit.h"

namespace cirrolux {

namespace {

constexpr int kSurfaceWidth = 800;
constexpr int kSurfaceHeight = 600;
constexpr const char* kCanvas = "#screen";

WebWindow& Of(void* userData) { return *static_cast<WebWindow*>(userData); }

EM_BOOL MouseMoved(int, const EmscriptenMouseEvent* e, void* user) {
  Of(user).OnMouseMove(static_cast<double>(e->targetX), static_cast<double>(e->targetY),
                       static_cast<double>(e->movementX), static_cast<double>(e->movementY));
  return EM_TRUE;
}

EM_BOOL MousePressed(int type, const EmscriptenMouseEvent* e, void* user) {
  Of(user).OnMouseButton(type == EMSCRIPTEN_EVENT_MOUSEDOWN, e->button, (e->buttons & 2) != 0);
  return EM_TRUE;
}

EM_BOOL KeyPressed(int, const EmscriptenKeyboardEvent* e, void* user) {
  return Of(user).OnKeyDown(e->code, e->altKey != 0, e->repeat != 0) ? EM_TRUE : EM_FALSE;
}

EM_BOOL VisibilityEvent(int, const EmscriptenVisibilityChangeEvent*, void* user) {
  Of(user).OnVisibilityMaybeChanged();
  return EM_FALSE;
}

}  // namespace

WebWindow::WebWindow(std::span<const uint8_t> splashPng) : splashPng_(splashPng) {
  emscripten_set_mousemove_callback(kCanvas, this, EM_FALSE, MouseMoved);
  emscripten_set_mousedown_callback(kCanvas, this, EM_FALSE, MousePressed);
  // Releases anywhere: a drag may end with the pointer off the canvas.
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_FALSE, MousePressed);
  // Keys while the canvas has the focus (the page gives it at the start and at every click on
  // it): what the player types into the page's settings form is not for the game.
  emscripten_set_keydown_callback(kCanvas, this, EM_FALSE, KeyPressed);
  emscripten_set_visibilitychange_callback(this, EM_FALSE, VisibilityEvent);
  shown_ = page::Visible();
}

WebWindow::~WebWindow() {
  emscripten_set_mousemove_callback(kCanvas, nullptr, EM_FALSE, nullptr);
  emscripten_set_mousedown_callback(kCanvas, nullptr, EM_FALSE, nullptr);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, nullptr);
  emscripten_set_keydown_callback(kCanvas, nullptr, EM_FALSE, nullptr);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
}

std::optional<WindowEvent> WebWindow::PollEvent() {
  // Whether the page is shown is also looked at once a pass, so that a change is seen by the next
  // pass whatever events the browser sends.
  if (events_.empty()) OnVisibilityMaybeChanged();
  if (events_.empty()) return std::nullopt;
  const WindowEvent event = events_.front();
  events_.pop_front();
  return event;
}

void WebWindow::ShowSplash() {
  const std::span<const uint8_t> png = splashPng_;
  int width = 0, height = 0;
  const std::unique_ptr<uint8_t, void (*)(uint8_t*)> rgb(
      DecodePngRgb(png.data(), png.size(), &width, &height), FreePngRgb);
  std::vector<uint8_t> rgba;
  if (rgb) {
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    rgba.resize(count * 4);
    for (size_t i = 0; i < count; ++i) {
      std::copy_n(rgb.get() + i * 3, 3, rgba.data() + i * 4);
      rgba[i * 4 + 3] = 255;
    }
  } else {
    width = height = 0;
  }
  page::ShowSplash(rgba, width, height);
  splashShown_ = true;
}

void WebWindow::CloseSplash() {
  if (!splashShown_) return;
  page::CloseSplash();
  splashShown_ = false;
}

bool WebWindow::HasFocus() const { return shown_; }

void WebWindow::HidePointer() { page::HidePointer(); }

void WebWindow::ShowError(const std::string& message) {
  page::ShowMessage(kApplicationTitle, message);
}

bool WebWindow::AddFile(const std::string& name, std::span<const uint8_t> bytes) {
  if (IsRegularFile(name)) return false;
  // An empty file of the name marks it taken for the rest of the page's life; the bytes go to the
  // player alone.
  std::ofstream marker(name, std::ios::binary);
  if (!marker) throw FileCreateError(name);
  page::OfferDownload(name, bytes);
  return true;
}

void WebWindow::PointerPlaced(int32_t x, int32_t y) {
  x_ = x;
  y_ = y;
}

void WebWindow::OnMouseMove(double canvasX, double canvasY, double movementX, double movementY) {
  if (page::MessageOpen()) return;
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
  if (cssW < 1 || cssH < 1) return;
  if (page::PointerLocked()) {
    // The pointer stays put while locked: its movements move the aim point as they would move a
    // desktop pointer over the picture, which stops at the picture's edges.
    x_ = std::clamp(x_ + movementX * kSurfaceWidth / cssW, 0.0, kSurfaceWidth - 1.0);
    y_ = std::clamp(y_ + movementY * kSurfaceHeight / cssH, 0.0, kSurfaceHeight - 1.0);
  } else {
    const int w = static_cast<int>(std::lround(cssW)), h = static_cast<int>(std::lround(cssH));
    const SurfacePoint p = WindowToSurfacePoint({w, h, w, h}, kSurfaceWidth, kSurfaceHeight,
                                                static_cast<int32_t>(std::floor(canvasX)),
                                                static_cast<int32_t>(std::floor(canvasY)));
    x_ = p.X;
    y_ = p.Y;
  }
  events_.push_back(MouseMove{static_cast<int32_t>(x_), static_cast<int32_t>(y_)});
}

void WebWindow::OnMouseButton(bool down, int button, bool rightHeld) {
  if (page::MessageOpen()) return;
  constexpr int kRight = 2;
  if (down) {
    // A drag scrolls by the pointer's movements, which a locked pointer gives without end;
    // where the page may not lock it, the plain positions still scroll.
    if (button == kRight) page::LockPointer(true);
    events_.push_back(MouseDown{button == 0   ? MouseButton::Left
                                : button == 1 ? MouseButton::Middle
                                              : MouseButton::Right});
  } else {
    if (!rightHeld) page::LockPointer(false);
    events_.push_back(MouseUp{rightHeld});
  }
}

bool WebWindow::OnKeyDown(const char* code, bool alt, bool repeat) {
  if (page::MessageOpen()) return false;
  const uint16_t key = VirtualKeyOfCode(code);
  events_.push_back(KeyEvent{key, alt, repeat});
  return GameKeepsKey(key, alt);
}

void WebWindow::OnVisibilityMaybeChanged() {
  const bool shown = page::Visible();
  if (shown == shown_) return;
  shown_ = shown;
  events_.push_back(FocusChange{shown});
}

}  // namespace cirrolux
