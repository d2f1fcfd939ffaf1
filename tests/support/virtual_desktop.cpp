/*
 * Implements the virtual desktop's devices, each of which writes what the session asks of it to
 * the desktop's journal, stamped with the virtual time. In this file the clock moves in only two
 * places: PresentFrame adds a frame's cost and may round up to the next refresh, and WaitForEvent
 * jumps to the earliest of the deadline, the next scripted event and the next wake. Present, poll
 * and wait each call the desktop's Look before they move time, so an OnLook observer sees the
 * state as of that call. RunUntil scripts the closing request, then starts, shows and runs the
 * session, in that order.
 */
#include "tests/support/virtual_desktop.h"

#include "platform/errors.h"

namespace cirrolux::test {

void VirtualDisplay::DrawPattern(int index, int32_t /*x*/, int32_t /*y*/, int /*pattern*/) {
  // Only indices in [0, ImageCount) are drawn, so with the default 26, index 26 throws; Draws
  // counts only the draws that pass this check.
  if (index < 0 || index >= ImageCount) throw ListIndexError(index);
  ++Draws;
}

void VirtualDisplay::PresentFrame() {
  // A present on a closed display counts no frame, moves no time and calls neither OnPresent nor
  // Look.
  if (!open_) return;
  ++Frames;
  std::chrono::nanoseconds& elapsed = desktop_.Clock.Elapsed;
  elapsed += FrameCost;
  if (OnPresent) OnPresent();
  desktop_.Look();
  // Rounds up to the next whole refresh. With the default Refresh of 16,666,666 ns, 20,000,000
  // gives (1 + 1) × 16,666,666 = 33,333,332. A time already on a boundary still moves a full
  // period: 16,666,666 also becomes 33,333,332.
  if (WaitsForRefresh) elapsed = (elapsed / Refresh + 1) * Refresh;
}

void VirtualDisplay::OpenDisplay() {
  // Reopening closes first, so the closing handler runs and CloseDisplay is logged before the new
  // OpenDisplay.
  CloseDisplay();
  desktop_.Log(std::string("OpenDisplay(") + (fullScreen_ ? "full screen" : "window") + ")");
  // The request is logged before it fails, and open_ stays false, so SurfaceReady and IsOpen
  // report a closed display after the throw.
  if (fullScreen_ && FullScreenFails) throw DisplayModeError(800, 600, 16);
  open_ = true;
}

void VirtualDisplay::CloseDisplay() {
  // A second close, or a close before any open, logs nothing and does not call the handler again.
  if (!open_) return;
  open_ = false;
  desktop_.Log("CloseDisplay");
  if (closing_) closing_();
}

void VirtualDisplay::LoadImageList(const std::string& path) {
  desktop_.Log("LoadImageList(" + path + ")");
}

void VirtualSound::PlayWave(int index) {
  // OnPlay runs before the range check and even while the device is closed, so a throwing OnPlay
  // pre-empts the ListIndexError.
  if (OnPlay) OnPlay(index);
  if (index < 0 || index >= WaveCount) throw ListIndexError(index);
  // Waves are recorded only while the device is open, stamped with the virtual time floored to
  // whole milliseconds.
  if (open_) Waves.emplace_back(desktop_.ElapsedMs(), index);
}

void VirtualSound::OpenSound() {
  CloseSound();
  desktop_.Log("OpenSound");
  // A missing device still logs OpenSound, but the sound stays closed and the opened handler is
  // never called.
  if (DeviceMissing) return;
  open_ = true;
  if (opened_) opened_();
}

void VirtualSound::CloseSound() {
  if (!open_) return;
  open_ = false;
  desktop_.Log("CloseSound");
}

void VirtualSound::SetExclusive(bool exclusive) {
  desktop_.Log(std::string("SetExclusive(") + (exclusive ? "on" : "off") + ")");
}

void VirtualSound::SetPrimaryFormat(uint32_t sampleRate) {
  desktop_.Log("SetPrimaryFormat(" + std::to_string(sampleRate) + ")");
}

void VirtualSound::LoadWaveList(const std::string& path) {
  desktop_.Log("LoadWaveList(" + path + ")");
  // The load is logged before it fails.
  if (!ListError.empty()) throw DataFileError(ListError);
}

void VirtualMusic::SetFilename(const std::string& path) {
  desktop_.Log("SetFilename(" + path + ")");
}

void VirtualMusic::LoadModule() {
  desktop_.Log("LoadModule");
  loaded_ = true;
}

void VirtualMusic::PlayModule(bool looping) {
  // Playing before loading does nothing: nothing is logged and Playing stays false.
  if (!loaded_) return;
  desktop_.Log(std::string("PlayModule(") + (looping ? "looping" : "once") + ")");
  Playing = true;
}

void VirtualMusic::StopModule() {
  if (Playing) desktop_.Log("StopModule");
  Playing = false;
}

void VirtualMusic::UnloadModule() {
  // Stopping first puts any StopModule entry before UnloadModule in the journal.
  StopModule();
  if (loaded_) desktop_.Log("UnloadModule");
  loaded_ = false;
}

void VirtualWindow::At(std::chrono::nanoseconds sinceStart, WindowEvent event) {
  // The multimap keeps events with equal times in the order they were added.
  events_.emplace(TimePoint(sinceStart), event);
}

std::optional<WindowEvent> VirtualWindow::PollEvent() {
  desktop_.Look();
  // Polling never moves the clock. An event scripted for later than now stays queued and the poll
  // returns nothing.
  if (events_.empty() || events_.begin()->first > desktop_.Clock.Now()) return std::nullopt;
  const WindowEvent event = events_.begin()->second;
  events_.erase(events_.begin());
  // Focused is updated before the event is returned, so HasFocus already agrees with the event the
  // session is handling.
  if (const auto* focus = std::get_if<FocusChange>(&event)) Focused = focus->Focused;
  return event;
}

void VirtualWindow::WaitForEvent(TimePoint deadline) {
  desktop_.Look();
  // A window that never waits still lets the observer look, but moves no time and clears no wakes.
  if (NeverWaits) return;
  TimePoint wake = deadline;
  if (!events_.empty()) wake = std::min(wake, events_.begin()->first);
  const TimePoint now = desktop_.Clock.Now();
  // upper_bound picks the first wake strictly after now; wakes at or before now play no part here.
  const auto nextWake = wakes_.upper_bound(now);
  if (nextWake != wakes_.end()) wake = std::min(wake, *nextWake);
  // The max keeps the clock from going back. With now at 5 ms and a deadline of 3 ms, the clock
  // stays at 5 ms.
  desktop_.Clock.Elapsed = std::max(now, wake).time_since_epoch();
  // Wakes that have been reached are dropped, so each one ends at most one wait.
  wakes_.erase(wakes_.begin(), wakes_.upper_bound(desktop_.Clock.Now()));
}

void VirtualWindow::ShowSplash() { desktop_.Log("ShowSplash"); }

void VirtualWindow::CloseSplash() { desktop_.Log("CloseSplash"); }

void VirtualWindow::HidePointer() { desktop_.Log("HidePointer"); }

void VirtualWindow::ShowError(const std::string& message) {
  desktop_.Log("ShowError(" + message + ")");
  Errors.push_back(message);
}

bool VirtualWindow::AddFile(const std::string& name, std::span<const uint8_t> /*bytes*/) {
  desktop_.Log("AddFile(" + name + ")");
  return true;
}

void VirtualDesktop::Log(const std::string& what) {
  // Produces entries such as "2040 OpenDisplay(window)", using the floored milliseconds.
  Journal.push_back(std::to_string(ElapsedMs().count()) + " " + what);
}

std::vector<std::string> VirtualDesktop::Entries(const std::string& what) const {
  std::vector<std::string> found;
  for (const std::string& entry : Journal) {
    // Strips everything up to the first space, which is the time stamp. The match is a substring
    // anywhere in the rest, so "Display" finds both OpenDisplay and CloseDisplay.
    const std::string text = entry.substr(entry.find(' ') + 1);
    if (text.find(what) != std::string::npos) found.push_back(text);
  }
  return found;
}

void DesktopSession::RunUntil(std::chrono::nanoseconds end) {
  // Because the multimap keeps insertion order, the close request comes after any events already
  // scripted at the same time.
  Desktop.Window.At(end, CloseRequest{});
  Loop.Start();
  Loop.Show();
  Loop.Run();
}

}  // namespace cirrolux::test
