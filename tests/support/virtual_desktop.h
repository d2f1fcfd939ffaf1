#pragma once
// A whole desktop for the session, on a virtual clock: a display whose present can wait for the
// refresh of a screen of any rate, a sound device, a music player and a window that delivers
// scripted events at their times. Time moves only when the session waits (for an event or a
// screen), so minutes of play run in milliseconds and every run is the same. Everything the
// session asks of the desktop is written, with its virtual time, to one log. The script's times
// are spans since the virtual clock's start.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "session/session.h"
#include "tests/support/recording_host.h"

namespace cirrolux::test {

class VirtualDesktop;

class VirtualClock final : public Clock {
 public:
  TimePoint Now() override { return TimePoint(Elapsed); }
  uint32_t MillisecondsOfDay() override { return kFixedTimeOfDay; }
  // The virtual time since the clock's start.
  std::chrono::nanoseconds Elapsed{0};
};

class VirtualDisplay final : public DisplayDevice {
 public:
  explicit VirtualDisplay(VirtualDesktop& desktop) : desktop_(desktop) {}

  // How the screen behaves: a present that waits for the next refresh, or one that returns at
  // once; what a frame costs; a full screen that cannot be made; a short image list.
  bool WaitsForRefresh = false;
  std::chrono::nanoseconds Refresh = std::chrono::nanoseconds(std::chrono::seconds(1)) / 60;
  std::chrono::nanoseconds FrameCost{0};
  bool FullScreenFails = false;
  int ImageCount = 26;
  // Runs at every present, at its time, before the wait for the screen.
  std::function<void()> OnPresent;

  uint64_t Frames = 0;
  uint64_t Draws = 0;
  std::vector<std::pair<int32_t, int32_t>> Warps;

  bool SurfaceReady() override { return open_; }
  void ClearSurface(uint16_t /*colour*/) override {}
  void DrawPattern(int index, int32_t x, int32_t y, int pattern) override;
  void PresentFrame() override;
  std::span<const uint16_t> SurfacePixels() const override { return pixels_; }
  void SetFullScreenOption(bool fullScreen) override { fullScreen_ = fullScreen; }
  bool FullScreenOption() const override { return fullScreen_; }
  void OpenDisplay() override;
  void CloseDisplay() override;
  bool IsOpen() const override { return open_; }
  void SetClosingHandler(std::function<void()> handler) override { closing_ = std::move(handler); }
  void LoadImageList(const std::string& path) override;
  void WarpPointer(int32_t x, int32_t y) override { Warps.emplace_back(x, y); }
  bool PresentWaits() const override { return open_ && WaitsForRefresh; }
  std::chrono::nanoseconds RefreshPeriod() const override { return Refresh; }

 private:
  VirtualDesktop& desktop_;
  bool open_ = false;
  bool fullScreen_ = false;
  std::function<void()> closing_;
  std::vector<uint16_t> pixels_ = std::vector<uint16_t>(size_t{kSurfaceWidth} * kSurfaceHeight);
};

class VirtualSound final : public SoundDevice {
 public:
  explicit VirtualSound(VirtualDesktop& desktop) : desktop_(desktop) {}
  bool DeviceMissing = false;  // opening finds no device: silence, no opened event
  int WaveCount = 14;
  std::string ListError;            // non-empty: loading the wave list fails with this message
  std::function<void(int)> OnPlay;  // runs first in every PlayWave, and may throw
  // Every wave started while open: when (whole milliseconds since the start) and which.
  std::vector<std::pair<std::chrono::milliseconds, int>> Waves;

  void PlayWave(int index) override;
  void OpenSound() override;
  void CloseSound() override;
  void SetOpenedHandler(std::function<void()> handler) override { opened_ = std::move(handler); }
  void SetExclusive(bool exclusive) override;
  void SetPrimaryFormat(uint32_t sampleRate) override;
  void LoadWaveList(const std::string& path) override;
  bool IsOpen() const { return open_; }

 private:
  VirtualDesktop& desktop_;
  bool open_ = false;
  std::function<void()> opened_;
};

class VirtualMusic final : public MusicPlayer {
 public:
  explicit VirtualMusic(VirtualDesktop& desktop) : desktop_(desktop) {}
  void SetFilename(const std::string& path) override;
  void LoadModule() override;
  void PlayModule(bool looping) override;
  void StopModule() override;
  void UnloadModule() override;
  bool Playing = false;

 private:
  VirtualDesktop& desktop_;
  bool loaded_ = false;
};

class VirtualWindow final : public Window {
 public:
  explicit VirtualWindow(VirtualDesktop& desktop) : desktop_(desktop) {}
  // Whether the main window has the focus; scripted focus changes set it as they arrive.
  bool Focused = true;
  // A window whose waits return at once, as in a browser, where the page's own beat calls the
  // loop: the test moves the clock itself.
  bool NeverWaits = false;
  std::vector<std::string> Errors;  // the messages shown, in order

  // Delivers the event at that virtual time (events at the same time in the order given).
  void At(std::chrono::nanoseconds sinceStart, WindowEvent event);
  // Ends any wait that would pass that time there, with no event: a moment to look at the game.
  void WakeAt(std::chrono::nanoseconds sinceStart) { wakes_.insert(TimePoint(sinceStart)); }

  std::optional<WindowEvent> PollEvent() override;
  void WaitForEvent(TimePoint deadline) override;
  void ShowSplash() override;
  void CloseSplash() override;
  bool HasFocus() const override { return Focused; }
  void HidePointer() override;
  void ShowError(const std::string& message) override;
  // Logs the name and keeps nothing.
  bool AddFile(const std::string& name, std::span<const uint8_t> bytes) override;

 private:
  VirtualDesktop& desktop_;
  std::multimap<TimePoint, WindowEvent> events_;
  std::set<TimePoint> wakes_;
};

class VirtualDesktop {
 public:
  VirtualDesktop() = default;
  VirtualDesktop(const VirtualDesktop&) = delete;
  VirtualDesktop& operator=(const VirtualDesktop&) = delete;

  VirtualClock Clock;
  VirtualDisplay Display{*this};
  VirtualSound Sound{*this};
  VirtualMusic Music{*this};
  VirtualWindow Window{*this};
  // Everything asked of the desktop, in order: "<ms> <what>", such as "2040 OpenDisplay(window)".
  std::vector<std::string> Journal;
  // Called whenever the session hands control to the desktop (at every poll, wait and present),
  // before any time passes: what it sees there is the state as of that moment.
  std::function<void()> OnLook;

  SessionServices Services() { return {Display, Sound, Music, Window, Clock}; }
  // The virtual time in whole milliseconds, as the log and the waves are stamped.
  std::chrono::milliseconds ElapsedMs() const {
    return std::chrono::floor<std::chrono::milliseconds>(Clock.Elapsed);
  }
  void Log(const std::string& what);
  void Look() const {
    if (OnLook) OnLook();
  }
  // The log entries that contain `what`, without their times.
  std::vector<std::string> Entries(const std::string& what) const;
};

// The folder the session under test reads its lists from.
inline constexpr const char* kDataFolder = "/game/";

// A session on a virtual desktop, as the game runs it: made, started, shown, run until closed.
struct DesktopSession {
  explicit DesktopSession(const Settings& settings = DefaultSettings())
      : Loop(settings, kDataFolder, Desktop.Services()) {}
  // Runs the whole life of the session, with a request to close at `end` after the events
  // scripted so far.
  void RunUntil(std::chrono::nanoseconds end);
  const GameState& State() const { return Loop.CurrentGame().State; }

  VirtualDesktop Desktop;
  Session Loop;
};

}  // namespace cirrolux::test
