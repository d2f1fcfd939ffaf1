#pragma once
// The page as the game's main window: the canvas's mouse events and the page's keys, focus and
// visibility, through emscripten's html5.h, turned into the game's events (surface pixels,
// virtual-key codes). Waiting is the browser's business: it calls the loop again at the next
// display refresh or timer, so WaitForEvent returns at once.
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>

#include "platform/window.h"

namespace cirrolux {

class WebWindow final : public Window {
 public:
  // Listens to the page's events from now on. `splashPng` is the splash picture, a PNG file's
  // bytes that must outlive the window.
  explicit WebWindow(std::span<const uint8_t> splashPng);
  ~WebWindow() override;
  WebWindow(const WebWindow&) = delete;
  WebWindow& operator=(const WebWindow&) = delete;

  std::optional<WindowEvent> PollEvent() override;
  void WaitForEvent(TimePoint) override {}
  // The splash picture centred on the canvas, until CloseSplash.
  void ShowSplash() override;
  void CloseSplash() override;
  // The game draws while its window has the focus; a page has it while it is shown, keyboard
  // focus or not: a player sees a visible page.
  bool HasFocus() const override;
  void HidePointer() override;
  // The page's message dialog, captioned with the application's title.
  void ShowError(const std::string& message) override;
  // Offers the bytes as a download of that name. The names offered in this page's life are taken
  // (false), as files in the working folder are on the desktop, so the screenshots are numbered
  // from 0 for each visit.
  bool AddFile(const std::string& name, std::span<const uint8_t> bytes) override;

  // The game put the aim point back on (x, y): the pointer's tracking goes on from there.
  void PointerPlaced(int32_t x, int32_t y);
  bool SplashShown() const { return splashShown_; }

  // What the page's events deliver, in the game's terms.
  void OnMouseMove(double canvasX, double canvasY, double movementX, double movementY);
  void OnMouseButton(bool down, int button, bool rightHeld);
  // Whether the game keeps the key from the browser.
  bool OnKeyDown(const char* code, bool alt, bool repeat);
  void OnVisibilityMaybeChanged();

 private:
  std::span<const uint8_t> splashPng_;
  std::deque<WindowEvent> events_;
  double x_ = 0, y_ = 0;  // the pointer in surface pixels, fractions kept while locked
  bool shown_ = false;
  bool splashShown_ = false;
};

}  // namespace cirrolux
