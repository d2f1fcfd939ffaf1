/*
 * Adapts SDL2 to the game's Window interface: the session polls events, which Translate turns into
 * window events or handles itself (repaints, splash exposure), and sleeps until its clock
 * deadlines between passes. The splash exists only between ShowSplash and CloseSplash.
 */
#include "ui/main_window.h"

#include <algorithm>

#include "platform/new_file.h"
#include "platform/sdl/message_box.h"
#include "session/credit.h"
#include "ui/window_icon.h"

namespace cirrolux {

std::string MainWindowCaption() {
  return std::string("Cirrolux (Vardek's Game Engine 2.0), ") + kCreditLine;
}

MainWindow::MainWindow(std::shared_ptr<const MusicLibrary> musicLibrary, Clock& clock,
                       std::unique_ptr<PreparedModule> music)
    : clock_(clock),
      display_(MainWindowCaption()),
      music_(std::move(musicLibrary), std::move(music)) {
  // All members are built before the body runs, so the display's window already exists here for
  // the icon.
  SetWindowIcon(SDL_GetWindowFromID(display_.WindowId()));
}

std::optional<WindowEvent> MainWindow::PollEvent() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    // Events that translate to nothing are consumed and skipped; after the first that does, the
    // rest stay queued for the next call.
    if (std::optional<WindowEvent> translated = Translate(event)) return translated;
  }
  return std::nullopt;
}

void MainWindow::WaitForEvent(TimePoint deadline) {
  const TimePoint now = clock_.Now();
  if (deadline <= now) return;
  // SDL sleeps in whole milliseconds: round up, so that a wake never comes before the deadline.
  constexpr std::chrono::milliseconds kLongestWait = std::chrono::minutes(1);
  const std::chrono::milliseconds wait =
      std::min(std::chrono::ceil<std::chrono::milliseconds>(deadline - now), kLongestWait);
  // With a null event pointer SDL only wakes on an event without removing it, so PollEvent still
  // sees that event.
  SDL_WaitEventTimeout(nullptr, static_cast<int>(wait.count()));
}

void MainWindow::ShowSplash() { splash_ = std::make_unique<SplashWindow>(); }

void MainWindow::CloseSplash() { splash_.reset(); }

bool MainWindow::HasFocus() const { return display_.HasFocus(); }

void MainWindow::HidePointer() { SDL_ShowCursor(SDL_DISABLE); }

void MainWindow::ShowError(const std::string& message) {
  ShowMessage(kApplicationTitle, message, MessageIcon::Error);
}

bool MainWindow::AddFile(const std::string& name, std::span<const uint8_t> bytes) {
  return WriteNewFile(name, bytes);
}

void MainWindow::Repaint() { display_.PresentFrame(); }

std::optional<WindowEvent> MainWindow::Translate(const SDL_Event& event) {
  // Every event, including those dropped below, reaches rightButton_ first, so Held() for MouseUp
  // is read after it has seen this very event.
  rightButton_.Follow(event);
  switch (event.type) {
    case SDL_QUIT: return CloseRequest{};
    case SDL_WINDOWEVENT:
      // Events for the splash never reach the game; an uncovered splash is simply drawn again.
      if (splash_ && event.window.windowID == splash_->WindowId()) {
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED) splash_->Paint();
        return std::nullopt;
      }
      if (event.window.windowID != display_.WindowId()) return std::nullopt;
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: return FocusChange{true};
        case SDL_WINDOWEVENT_FOCUS_LOST: return FocusChange{false};
        case SDL_WINDOWEVENT_EXPOSED: Repaint(); return std::nullopt;
        case SDL_WINDOWEVENT_CLOSE: return CloseRequest{};
        default: return std::nullopt;
      }
    case SDL_KEYDOWN: return TranslateKey(event.key);
    case SDL_MOUSEMOTION: {
      MouseMove move;
      display_.WindowToSurface(event.motion.x, event.motion.y, move.X, move.Y);
      return move;
    }
    case SDL_MOUSEBUTTONDOWN:
      if (const std::optional<MouseButton> button = TranslateButton(event.button.button)) {
        return MouseDown{*button};
      }
      return std::nullopt;
    case SDL_MOUSEBUTTONUP:
      // A release carries whether the right button is still held, not which button went up.
      if (TranslateButton(event.button.button)) return MouseUp{rightButton_.Held()};
      return std::nullopt;
    default: return std::nullopt;
  }
}

}  // namespace cirrolux
