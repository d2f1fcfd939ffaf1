// The game in a page: the settings from the site's storage and the address, the check for the data
// files the page put in the virtual file system (the lists' bytes may still come while the splash
// is up), then the session driven one pass per display refresh by the browser, with a pass of the
// timers alone whenever one is due between refreshes or while the page is hidden. Nothing here
// blocks: the splash and the loading are passes too.
#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "app/startup_message.h"
#include "app/web_test_state.h"
#include "game/settings.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/web/page.h"
#include "platform/web/web_display.h"
#include "platform/web/web_music.h"
#include "platform/web/web_sound.h"
#include "session/session.h"
#include "ui/splash_picture.h"
#include "web_ui/page_settings.h"
#include "web_ui/web_window.h"

namespace cirrolux {
namespace {

// Where the page puts the data files; the game runs in it, as the desktop game in its own folder.
constexpr const char* kDataFolder = "/game/";
// Tested in this order, by bare name. The music player is part of the page itself.
const char* const kRequiredFiles[] = {kImageListFile, kWaveListFile, kMusicFile};

// The system's clocks, with the time of day that new scenes are dealt from fixed where the page
// asks for it (seed=<n>), so that a test knows where the targets fly.
class PageClock final : public Clock {
 public:
  explicit PageClock(std::optional<uint32_t> seed) : seed_(seed) {}
  TimePoint Now() override { return system_.Now(); }
  uint32_t MillisecondsOfDay() override { return seed_ ? *seed_ : system_.MillisecondsOfDay(); }

 private:
  SystemClock system_;
  std::optional<uint32_t> seed_;
};

std::optional<uint32_t> SeedOf(const std::string& query) {
  const std::optional<std::string> text = QueryParameter(query, "seed");
  if (!text || text->empty()) return std::nullopt;
  try {
    size_t used = 0;
    const unsigned long value = std::stoul(*text, &used);
    if (used == text->size() && value <= UINT32_MAX) return static_cast<uint32_t>(value);
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

struct PageGame {
  PageGame(const Settings& settings, std::optional<uint32_t> seed)
      : Clock(seed),
        Music(Sound),
        Window(SplashPicturePng()),
        Loop(settings, kDataFolder, {Display, Sound, Music, Window, Clock}) {}

  PageClock Clock;
  WebDisplay Display;
  WebSound Sound;
  WebMusic Music;
  WebWindow Window;
  Session Loop;
};

// The one game of the page: the browser's callbacks reach it here.
std::unique_ptr<PageGame> game;
int timerPass = 0;
// What the page's tests read of the game once it has ended: its last state.
std::string endedState = "null";

std::string TestState() {
  if (!game) return endedState;
  return TestStateJson(game->Loop.CurrentGame().State, game->Display.FramesPresented(),
                       game->Window.SplashShown());
}

void End() {
  emscripten_cancel_main_loop();
  if (timerPass != 0) emscripten_clear_timeout(timerPass);
  timerPass = 0;
  endedState = TestState();
  game.reset();  // the music stops, the display and the sound close
  page::Ended();
}

void TimerPass(void*);

// The next pass of the timers alone, when one is due before the next refresh, or while the page is
// hidden and has no refreshes.
void ScheduleTimerPass() {
  if (timerPass != 0) emscripten_clear_timeout(timerPass);
  timerPass = 0;
  const std::optional<TimePoint> due = game->Loop.NextTick();
  if (!due) return;
  const TimePoint now = game->Clock.Now();
  const std::chrono::duration<double, std::milli> delay =
      *due > now ? *due - now : std::chrono::nanoseconds(0);
  timerPass = emscripten_set_timeout(TimerPass, delay.count(), nullptr);
}

// A message box holds the game, as the desktop's modal box holds its loop.
bool Held() { return page::MessageOpen(); }

// The pass after the splash loads the lists: it waits, the splash up, until their bytes are here.
bool ListsAwaited() { return game->Window.SplashShown() && page::DataPending(); }

void RefreshPass() {
  if (!game || Held() || ListsAwaited()) return;
  if (!game->Loop.RunOnePass()) {
    End();
    return;
  }
  ScheduleTimerPass();
}

void TimerPass(void*) {
  timerPass = 0;
  if (!game) return;
  if (Held()) {
    // Looked at again a little later: the timers are late by then and tick once, as after a
    // desktop message box.
    constexpr double kHeldRecheckMs = 100;
    timerPass = emscripten_set_timeout(TimerPass, kHeldRecheckMs, nullptr);
    return;
  }
  if (!game->Loop.RunEventsAndTimers()) {
    End();
    return;
  }
  ScheduleTimerPass();
}

EM_BOOL FullScreenChanged(int, const EmscriptenFullscreenChangeEvent* e, void*) {
  if (game && !e->isFullscreen) game->Display.FullScreenLeft();
  return EM_FALSE;
}

void EndWithMessage(const char* caption, const std::string& text) {
  page::ShowMessage(caption, text);
  page::Ended();
}

}  // namespace
}  // namespace cirrolux

extern "C" {

// The page's tests read the game through this (window.cirroluxTest.state()).
EMSCRIPTEN_KEEPALIVE const char* cirrolux_test_state() {
  static std::string json;
  json = cirrolux::TestState();
  return json.c_str();
}

// The stored settings as the page's settings form writes them (16 hex digits), or empty when they
// are damaged.
EMSCRIPTEN_KEEPALIVE const char* cirrolux_settings_text() {
  static std::string text;
  try {
    text = cirrolux::EncodeStoredSettings(
        cirrolux::SettingsFromStorage(cirrolux::page::StoredSettings()));
  } catch (const std::exception&) {
    text.clear();
  }
  return text.c_str();
}

}  // extern "C"

int main() {
  using namespace cirrolux;
  const std::string query = page::Query();
  if (chdir(kDataFolder) != 0 || !IsRegularFile(kRequiredFiles[0]) ||
      !IsRegularFile(kRequiredFiles[1]) || !IsRegularFile(kRequiredFiles[2])) {
    EndWithMessage(kStartupErrorCaption, kStartupErrorText);
    return 0;
  }
  Settings settings = DefaultSettings();
  try {
    settings = SettingsFromStorage(page::StoredSettings());
  } catch (const std::exception& error) {
    EndWithMessage(kApplicationErrorCaption, error.what());
    return 0;
  }
  ApplyPageParameters(query, settings);

  game = std::make_unique<PageGame>(settings, SeedOf(query));
  game->Display.SetWarpHandler([](int32_t x, int32_t y) { game->Window.PointerPlaced(x, y); });
  emscripten_set_fullscreenchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE,
                                           FullScreenChanged);
  // One pass per display refresh, from the browser's animation frames; main returns and the page
  // lives on.
  emscripten_set_main_loop(RefreshPass, 0, false);
  return 0;
}
