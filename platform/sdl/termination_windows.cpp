#include "platform/sdl/termination.h"

#include <SDL.h>
#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <mutex>

namespace cirrolux {

namespace {

std::atomic<unsigned> g_requests{0};  // console control events received so far
std::atomic<int> g_loading{0};        // ListsLoading objects alive

// SDL's quit event, once SDL's events run.
bool PushQuit() {
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return false;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  return SDL_PushEvent(&quit) == 1;
}

// Windows calls this on a thread of its own: Ctrl+C or Ctrl+Break in a console, the console
// closed, the user logging off, the system shutting down. The game ends as when its window is
// closed; while the lists load it ends at once with exit code 0, as a close during the splash does.
BOOL WINAPI OnConsoleControl(DWORD /*event*/) {
  g_requests.fetch_add(1);
  if (g_loading.load() > 0) std::_Exit(0);
  // Before SDL's events run the game is still starting: the loading's check above ends it.
  PushQuit();
  // The process ends when this returns TRUE for a close, logoff or shutdown: give the loop time
  // to end the orderly way.
  ::Sleep(5000);
  return TRUE;
}

}  // namespace

void HandleTerminationSignals() {
  static std::once_flag once;
  std::call_once(once, [] {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    ::SetConsoleCtrlHandler(OnConsoleControl, TRUE);
  });
}

bool TerminationRequested() { return g_requests.load() != 0; }

ListsLoading::ListsLoading() {
  g_loading.fetch_add(1);
  // A request that came before the loading began ends the game now.
  if (g_requests.load() != 0) std::_Exit(0);
}

ListsLoading::~ListsLoading() { g_loading.fetch_sub(1); }

// Windows shows message boxes in the game's own process, and a logoff or shutdown closes them
// itself.
MessageBoxUp::MessageBoxUp() = default;
MessageBoxUp::~MessageBoxUp() = default;

}  // namespace cirrolux
