// Watches the game from outside, as an X client on the same server, for the figures of
// bench/measure_game.sh:
//   x_probe startup FOLDER CAPTION   starts FOLDER/cirrolux in FOLDER and prints the milliseconds
//                                    from its exec to the splash window being mapped, to its
//                                    picture, to the splash going, to its window of that caption
//                                    being mapped, and to the first picture in that window; then
//                                    ends the game
//   x_probe changes CAPTION MS       prints how many pixels of that window changed within MS
//   x_probe focus-away SECONDS       maps a small window in the screen's lower left corner that
//                                    takes the keyboard focus, and keeps it for SECONDS
// Nothing is added to the game for this: it is seen only through the X server.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_timing.h"

namespace {

using cirrolux::bench::Instant;
using cirrolux::bench::Ms;
using cirrolux::bench::Now;
using cirrolux::bench::Sleep;

// A window that is not viewable yet answers XGetImage with an error: that is only "not yet".
int IgnoreErrors(Display* /*display*/, XErrorEvent* /*error*/) { return 0; }

std::string NameOf(Display* display, Window window) {
  const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::string name;
  if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count,
                         &after, &data) == Success &&
      data != nullptr) {
    name.assign(reinterpret_cast<char*>(data), count);
  }
  if (data != nullptr) XFree(data);
  if (name.empty()) {
    char* plain = nullptr;
    if (XFetchName(display, window, &plain) != 0 && plain != nullptr) {
      name = plain;
      XFree(plain);
    }
  }
  return name;
}

std::optional<Window> FindWindow(Display* display, const std::string& caption) {
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) {
    return std::nullopt;
  }
  std::optional<Window> found;
  for (unsigned int i = 0; i < count && !found; ++i) {
    if (NameOf(display, children[i]) == caption) found = children[i];
  }
  if (children != nullptr) XFree(children);
  return found;
}

// The window's pixels, or nothing while it cannot be read.
std::optional<std::vector<unsigned long>> Grab(Display* display, Window window, int y, int height) {
  XWindowAttributes a{};
  if (XGetWindowAttributes(display, window, &a) == 0 || a.map_state != IsViewable) {
    return std::nullopt;
  }
  height = std::min(height, a.height - y);
  XImage* image = XGetImage(display, window, 0, y, static_cast<unsigned>(a.width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (image == nullptr) return std::nullopt;
  std::vector<unsigned long> pixels;
  pixels.reserve(static_cast<size_t>(a.width) * height);
  for (int row = 0; row < height; ++row) {
    for (int x = 0; x < a.width; ++x) pixels.push_back(XGetPixel(image, x, row));
  }
  XDestroyImage(image);
  return pixels;
}

void EndGame(pid_t pid) {
  kill(pid, SIGTERM);  // the game turns it into a quit event: it closes as with Esc
  for (int i = 0; i < 200; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    Sleep(Ms(50));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

// Whether any pixel of a band across the middle of the window is lit: the first picture drawn in
// it (the splash's picture and the title both cover the middle). A window not yet drawn is black.
bool ShowsPicture(Display* display, Window window, int y, int height) {
  const auto band = Grab(display, window, y, height);
  if (!band) return false;
  return std::ranges::any_of(*band, [](unsigned long p) { return (p & 0xFFFFFF) != 0; });
}

// The moments of one start, from the exec; 0 for one not seen.
struct StartTimes {
  Ms SplashMapped{}, SplashShown{}, SplashGone{}, Mapped{}, Shown{};
};

int Startup(Display* display, const std::string& folder, const std::string& caption) {
  // The splash window's caption, which no window manager shows: it has no frame.
  const std::string splashCaption = "Cirrolux";
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);
  const Instant start = Now();
  const pid_t pid = fork();
  if (pid < 0) {
    std::perror("fork");
    return 1;
  }
  if (pid == 0) {
    if (chdir(folder.c_str()) != 0) _exit(127);
    execl("./cirrolux", "./cirrolux", static_cast<char*>(nullptr));
    _exit(127);
  }
  constexpr std::chrono::seconds kTimeout(60);
  StartTimes at;
  std::optional<Window> splash;
  std::optional<Window> window;
  while (at.Shown == Ms{} && Now() - start < kTimeout) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      const Ms now = Now() - start;
      if (event.type == MapNotify) {
        const std::string name = NameOf(display, event.xmap.window);
        if (!splash && name == splashCaption) {
          splash = event.xmap.window;
          at.SplashMapped = now;
        } else if (!window && name == caption) {
          window = event.xmap.window;
          at.Mapped = now;
        }
      } else if (splash && at.SplashGone == Ms{} &&
                 ((event.type == UnmapNotify && event.xunmap.window == *splash) ||
                  (event.type == DestroyNotify && event.xdestroywindow.window == *splash))) {
        at.SplashGone = now;
      }
    }
    // The splash picture is 300 x 200; a band through its middle.
    if (splash && at.SplashShown == Ms{} && at.SplashGone == Ms{} &&
        ShowsPicture(display, *splash, 90, 20)) {
      at.SplashShown = Now() - start;
    }
    if (window && ShowsPicture(display, *window, 280, 40)) at.Shown = Now() - start;
    if (at.Shown == Ms{}) Sleep(Ms(0.2));
  }
  EndGame(pid);
  if (!window) {
    std::fprintf(stderr, "no window \"%s\" within %lld s\n", caption.c_str(),
                 static_cast<long long>(kTimeout.count()));
    return 1;
  }
  if (at.Shown == Ms{}) {
    std::fprintf(stderr, "the window stayed black\n");
    return 1;
  }
  if (at.SplashShown == Ms{}) std::fprintf(stderr, "the splash picture was never seen\n");
  std::printf(
      "splash mapped %.1f ms, splash picture %.1f ms, splash gone %.1f ms, mapped %.1f ms, "
      "first picture %.1f ms\n",
      at.SplashMapped.count(), at.SplashShown.count(), at.SplashGone.count(), at.Mapped.count(),
      at.Shown.count());
  return 0;
}

int Changes(Display* display, const std::string& caption, Ms wait) {
  const auto window = FindWindow(display, caption);
  if (!window) {
    std::fprintf(stderr, "no window \"%s\"\n", caption.c_str());
    return 1;
  }
  const auto before = Grab(display, *window, 0, 10000);
  Sleep(wait);
  const auto after = Grab(display, *window, 0, 10000);
  if (!before || !after || before->size() != after->size()) {
    std::fprintf(stderr, "cannot read the window\n");
    return 1;
  }
  size_t changed = 0;
  for (size_t i = 0; i < before->size(); ++i) changed += (*before)[i] != (*after)[i] ? 1 : 0;
  std::printf("%zu\n", changed);
  return 0;
}

int FocusAway(Display* display, Ms hold) {
  const int screen = DefaultScreen(display);
  const int height = DisplayHeight(display, screen);
  const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, height - 60,
                                            200, 60, 0, 0, WhitePixel(display, screen));
  XStoreName(display, window, "focus holder");
  XSelectInput(display, window, StructureNotifyMask | FocusChangeMask);
  XMapWindow(display, window);
  for (XEvent event;;) {
    XNextEvent(display, &event);
    if (event.type == MapNotify) break;
  }
  XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
  XSync(display, False);
  std::printf("focus taken\n");
  std::fflush(stdout);
  const auto end = Now() + std::chrono::duration_cast<Instant::duration>(hold);
  while (Now() < end) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
    }
    Sleep(Ms(50));
  }
  XDestroyWindow(display, window);
  XSync(display, False);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "cannot open the X display\n");
    return 1;
  }
  XSetErrorHandler(IgnoreErrors);
  int status = 2;
  if (command == "startup" && argc == 4) {
    status = Startup(display, argv[2], argv[3]);
  } else if (command == "changes" && argc == 4) {
    status = Changes(display, argv[2], Ms(std::atof(argv[3])));
  } else if (command == "focus-away" && argc == 3) {
    status = FocusAway(display, std::chrono::duration<double>(std::atof(argv[2])));
  } else {
    std::fprintf(stderr,
                 "usage: x_probe startup FOLDER CAPTION | changes CAPTION MS | "
                 "focus-away SECONDS\n");
  }
  XCloseDisplay(display);
  return status;
}
