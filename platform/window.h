#pragma once
// The desktop side of the main loop: the main window's events, the wait for them, the splash, the
// focus, the pointer, the message box and the folder the screenshots go to. The SDL main window
// implements it; tests use a virtual desktop on a virtual clock.
#include <optional>
#include <string>

#include "platform/clock.h"
#include "platform/input_events.h"
#include "platform/screenshot_folder.h"

namespace cirrolux {

class Window : public ScreenshotFolder {
 public:
  ~Window() override = default;

  // The next event for the game, or nothing when none is pending. Events the window handles by
  // itself (repainting) never come out here.
  virtual std::optional<WindowEvent> PollEvent() = 0;
  // Sleeps until an event is pending or the monotonic clock reaches `deadline`, whichever is
  // first.
  virtual void WaitForEvent(TimePoint deadline) = 0;

  // The splash picture, in its own small window, until CloseSplash.
  virtual void ShowSplash() = 0;
  virtual void CloseSplash() = 0;

  // Whether the main window has the keyboard focus now.
  virtual bool HasFocus() const = 0;
  // Hides the system pointer over the display: the game draws its own.
  virtual void HidePointer() = 0;
  // A modal message box with the application's title and an error icon.
  virtual void ShowError(const std::string& message) = 0;
};

}  // namespace cirrolux
