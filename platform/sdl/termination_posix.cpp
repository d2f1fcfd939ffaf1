#include "platform/sdl/termination.h"

#include <SDL.h>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace cirrolux {

namespace {

std::atomic<unsigned> g_signals{0};  // termination signals received so far
int g_wakeRead = -1;                 // the watcher's end of the pipe the signal handler writes to
int g_wakeWrite = -1;

std::atomic<int> g_loading{0};  // ListsLoading objects alive

std::mutex g_boxMutex;  // the main thread shows boxes, the watcher ends them
int g_boxesUp = 0;
std::vector<pid_t> g_childrenBeforeBox;

void Wake() {
  const char byte = 0;
  [[maybe_unused]] const ssize_t written = ::write(g_wakeWrite, &byte, 1);
}

// Only what is safe in a signal handler: an atomic and a write.
extern "C" void OnTerminationSignal(int /*signal*/) {
  const int savedErrno = errno;
  g_signals.fetch_add(1);
  Wake();
  errno = savedErrno;
}

bool BoxUp() {
  const std::lock_guard lock(g_boxMutex);
  return g_boxesUp > 0;
}

// The process ids of this process's children, from /proc.
std::vector<pid_t> ChildProcesses() {
  std::vector<pid_t> children;
  const pid_t self = ::getpid();
  DIR* proc = ::opendir("/proc");
  if (proc == nullptr) return children;
  while (const dirent* entry = ::readdir(proc)) {
    const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
    if (pid <= 0) continue;
    std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // "pid (name) state ppid ...": the name may hold blanks and parentheses, so read from its end.
    const size_t close = line.rfind(')');
    if (close == std::string::npos || close + 4 >= line.size()) continue;
    if (std::atoi(line.c_str() + close + 4) == self) children.push_back(pid);
  }
  ::closedir(proc);
  return children;
}

// The quit event, once SDL's events run (before that, the game is still starting and the event
// would be lost: the watcher tries again).
bool PushQuit() {
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return false;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  return SDL_PushEvent(&quit) == 1;
}

// The box's process holds the main thread in its wait: without it, the wait ends at once. It is
// a copy of the game that has caught the same signal, so only SIGKILL ends it.
void EndBoxProcesses() {
  const std::lock_guard lock(g_boxMutex);
  if (g_boxesUp == 0) return;
  for (pid_t child : ChildProcesses()) {
    if (std::find(g_childrenBeforeBox.begin(), g_childrenBeforeBox.end(), child) ==
        g_childrenBeforeBox.end()) {
      ::kill(child, SIGKILL);
    }
  }
}

[[noreturn]] void Watch() {
  unsigned queued = 0;  // the signals a quit event has been queued for
  for (;;) {
    // After a signal, look again every 50 ms until its quit event is queued, and while a box is
    // up: the box's process may be started only after the signal. Every further signal queues
    // another quit event, in case an earlier one came while nothing took it.
    const unsigned signals = g_signals.load();
    const bool busy = signals != 0 && (signals != queued || BoxUp());
    pollfd wake{g_wakeRead, POLLIN, 0};
    ::poll(&wake, 1, busy ? 50 : -1);
    char bytes[64];
    while (::read(g_wakeRead, bytes, sizeof bytes) > 0) {
    }
    const unsigned now = g_signals.load();
    if (now == 0) continue;
    // The code a close during the splash ends the game with; no exit handlers, which would run
    // beside the main thread's loading.
    if (g_loading.load() > 0) ::_exit(0);
    if (now != queued && PushQuit()) queued = now;
    EndBoxProcesses();
  }
}

}  // namespace

void HandleTerminationSignals() {
  static std::once_flag once;
  std::call_once(once, [] {
    int wake[2];
    if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) return;
    g_wakeRead = wake[0];
    g_wakeWrite = wake[1];
    // SDL would turn SIGINT and SIGTERM into its quit event by itself, but not SIGHUP, and not
    // while a message box is up.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    std::thread(Watch).detach();
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);
  });
}

bool TerminationRequested() { return g_signals.load() != 0; }

ListsLoading::ListsLoading() {
  g_loading.fetch_add(1);
  // A signal that came before the loading began ends the game now.
  if (g_wakeWrite >= 0 && g_signals.load() != 0) Wake();
}

ListsLoading::~ListsLoading() { g_loading.fetch_sub(1); }

MessageBoxUp::MessageBoxUp() {
  {
    const std::lock_guard lock(g_boxMutex);
    if (g_boxesUp++ == 0) g_childrenBeforeBox = ChildProcesses();
  }
  // A signal that came just before the box must still reach it.
  if (g_wakeWrite >= 0) Wake();
}

MessageBoxUp::~MessageBoxUp() {
  const std::lock_guard lock(g_boxMutex);
  --g_boxesUp;
}

}  // namespace cirrolux
