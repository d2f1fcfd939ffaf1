#pragma once
// A GameHost that does nothing but write down, in order, every call a rule makes of it. The time of
// day is fixed, so every new scene is dealt from the same seed.
#include <algorithm>
#include <cstdint>
#include <ostream>
#include <vector>

#include "game/host.h"

namespace cirrolux::test {

// 12:34:56.789, the time of day every recording host reports unless told otherwise.
inline constexpr uint32_t kFixedTimeOfDay = ((12 * 60 + 34) * 60 + 56) * 1000 + 789;

struct HostCall {
  enum class Kind { PlayWave, Timer, SaveScreen, ToggleDisplayMode, CloseMainWindow, SetPointer };
  Kind Kind = Kind::PlayWave;
  int32_t A = 0;  // wave index, timer (0..2) or pointer x
  int32_t B = 0;  // timer enabled (0 or 1) or pointer y
  bool operator==(const HostCall&) const = default;
};

inline HostCall Wave(int index) { return {HostCall::Kind::PlayWave, index, 0}; }
inline HostCall TimerSet(GameTimer timer, bool enabled) {
  return {HostCall::Kind::Timer, static_cast<int32_t>(timer), enabled ? 1 : 0};
}
inline HostCall Screenshot() { return {HostCall::Kind::SaveScreen, 0, 0}; }
inline HostCall Toggle() { return {HostCall::Kind::ToggleDisplayMode, 0, 0}; }
inline HostCall Close() { return {HostCall::Kind::CloseMainWindow, 0, 0}; }
inline HostCall Pointer(int32_t x, int32_t y) { return {HostCall::Kind::SetPointer, x, y}; }
// The three calls of StartTimers(value).
inline std::vector<HostCall> AllTimers(bool enabled) {
  return {TimerSet(GameTimer::Recoil, enabled), TimerSet(GameTimer::Motion, enabled),
          TimerSet(GameTimer::Countdown, enabled)};
}

inline void PrintTo(const HostCall& c, std::ostream* os) {
  static const char* const kNames[] = {"Wave", "Timer", "Screenshot", "Toggle", "Close", "Pointer"};
  *os << kNames[static_cast<int>(c.Kind)] << "(" << c.A << "," << c.B << ")";
}

class RecordingHost : public GameHost {
 public:
  explicit RecordingHost(uint32_t millisecondsOfDay = kFixedTimeOfDay)
      : timeOfDay_(millisecondsOfDay) {}

  void PlayWave(int index) override { Record(Wave(index)); }
  void SetTimerEnabled(GameTimer timer, bool enabled) override { Record(TimerSet(timer, enabled)); }
  void SaveScreen() override { Record(Screenshot()); }
  void ToggleDisplayMode() override { Record(Toggle()); }
  void CloseMainWindow() override { Record(Close()); }
  void SetPointer(int32_t x, int32_t y) override { Record(Pointer(x, y)); }
  uint32_t MillisecondsOfDay() override {
    ++TimeQueries;
    return timeOfDay_;
  }

  // The wave indices played, in order.
  std::vector<int> Waves() const {
    std::vector<int> waves;
    for (const HostCall& c : Calls)
      if (c.Kind == HostCall::Kind::PlayWave) waves.push_back(c.A);
    return waves;
  }
  bool Closed() const {
    // Not std::ranges: these tests also build for the browser, whose library lacks them.
    return std::any_of(Calls.begin(), Calls.end(),
                       [](const HostCall& c) { return c.Kind == HostCall::Kind::CloseMainWindow; });
  }

  std::vector<HostCall> Calls;
  int TimeQueries = 0;  // each new scene asks once, for its seed

 private:
  void Record(HostCall call) { Calls.push_back(call); }

  uint32_t timeOfDay_;
};

}  // namespace cirrolux::test
