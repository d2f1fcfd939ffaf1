#pragma once
// End-to-end test support: a private X server (Xvfb), the game copied into a folder of its own and
// started on that server, xdotool to drive it, and ImageMagick to read back the screenshots it
// writes. Everything started here ends with the objects, whatever the test did.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/process.h"

namespace cirrolux::test {

// A picture as 8-bit RGB triples, rows top to bottom.
struct Picture {
  int Width = 0, Height = 0;
  std::vector<uint8_t> Rgb;
  uint32_t Pixel(int x, int y) const;  // 0xRRGGBB
};

// An Xvfb server on a display number of its own choosing.
class XServer {
 public:
  // With `windowManager`, a window manager (openbox) runs on it, as on a desktop: full screen
  // needs one to take the screen.
  explicit XServer(int width = 1024, int height = 768, bool windowManager = false);
  const std::string& Display() const { return display_; }
  // Sets the server's scheduling priority (nice value) where the test may raise it, as root;
  // otherwise it stays as it is.
  void SetNice(int nice) const;

  // Runs an X client (xdotool, xwininfo, ...) against this server.
  ProcessResult Run(const std::string& program, const std::vector<std::string>& args) const;
  // The ids of the windows whose caption is exactly `caption` (mapped or not).
  std::vector<std::string> WindowsNamed(const std::string& caption) const;
  // Waits until a viewable window of that caption exists; its id, or nothing after the time-out.
  std::optional<std::string> WaitForWindow(const std::string& caption,
                                           std::chrono::milliseconds timeout) const;
  // Geometry of a window: its position on the screen and its size.
  struct Geometry {
    int X = 0, Y = 0, Width = 0, Height = 0;
    bool Viewable = false;
  };
  Geometry WindowGeometry(const std::string& id) const;
  // xdotool with the given arguments.
  void XDoTool(const std::vector<std::string>& args) const;
  // What the server shows in a window now, read from outside: the game does nothing for it.
  Picture Grab(const std::string& id) const;
  // The same for a window of known geometry: nothing but the picture is asked of the server.
  Picture Grab(const std::string& id, const Geometry& geometry) const;

 private:
  TempFolder folder_;
  std::unique_ptr<BackgroundProcess> server_;
  std::unique_ptr<BackgroundProcess> windowManager_;
  std::string display_;
};

// Reads an image file with ImageMagick.
Picture ReadPicture(const std::string& path);
// Pixels of a region that differ between two pictures.
int DifferingPixels(const Picture& a, const Picture& b, int x, int y, int width, int height);

// An exit code of the game that only the sanitizers give: a memory fault, undefined behaviour or a
// leak, told apart from the game's own 1.
inline constexpr int kSanitizerExitCode = 86;

// The player's machine gives a game the CPU it needs; the lab's may be busy with other work. A test
// that times the game raises it (and its X server) ahead of that work where it may (as root), so
// that a late moment measures the game, not the lab: at nice -10, with twenty other processes
// wanting the two cores, the game still lost some 17 motion ticks in 7 seconds. Elsewhere nice
// says it cannot and starts the game as it is.
inline constexpr int kRaisedNice = -20;
std::vector<std::string> RaisedLauncher();

// A build of the game: the folder a game under test is copied from, the files copied, the file
// started, and what starts it (a program and its first arguments, such as wine; empty: none) with
// the environment it needs.
struct GameBuild {
  std::string Folder;
  std::vector<std::string> Files;
  std::string Program;
  std::vector<std::string> Runner{};
  std::vector<std::pair<std::string, std::string>> Env{};
};

// The Linux build: the executable, the music library and the data files of CIRROLUX_GAME_DIR.
const GameBuild& LinuxBuild();

// How the game under test is laid out and started.
struct GameSetup {
  std::string Config{};   // the bytes of config.dat (empty: no settings file)
  std::string Without{};  // a data file to leave out
  std::vector<std::pair<std::string, std::string>> Env{};  // more environment, or other values
  // The folder the game is copied into and started in; empty: a temporary folder of its own.
  std::string Folder{};
  // Runs on the folder once the game's files are in it, before the game starts.
  std::function<void(const std::string& folder)> Prepare{};
  // A program and its first arguments that start the game, such as setpriv; empty: none.
  std::vector<std::string> Launcher{};
  // The build the game comes from; null: the Linux build.
  const GameBuild* Build = nullptr;
};

// The files of the game folder that a game under test is copied from: the executable, the music
// library and the data files.
const std::vector<std::string>& GameFiles();

// Copies the game's executable, music library and data files into `folder`, with the settings
// file and the changes of `setup`.
void CopyGame(const std::string& folder, const GameSetup& setup);

// The environment every game under test gets: the sanitizers' exit code and leak suppressions.
std::vector<std::pair<std::string, std::string>> SanitizerEnvironment();

// The game, copied with its data files into a folder of its own, with a settings file beside it.
class GameUnderTest {
 public:
  // `config`: the 8 bytes of config.dat (empty: no settings file). `without`: a data file to leave
  // out.
  GameUnderTest(const XServer& x, const std::string& config, const std::string& without = {},
                const std::vector<std::pair<std::string, std::string>>& env = {});
  GameUnderTest(const XServer& x, const GameSetup& setup);
  ~GameUnderTest();

  const std::string& Folder() const { return folder_; }
  std::string File(const std::string& name) const { return folder_ + "/" + name; }
  BackgroundProcess& Process() { return *process_; }

  // Waits for the main window and gives it the keyboard focus; its id.
  std::string WaitForMainWindow();
  // Types keys (xdotool key names) into the main window.
  void Key(const std::string& keys);
  // Moves the pointer to a point of the window's client area.
  void MoveTo(int x, int y);
  void Click(int button);
  // Presses F11 and waits for the next screenshot file; its picture.
  Picture Screenshot();
  // What the main window shows now, with the moments the server was asked and answered: the
  // picture is of some moment between the two.
  struct TimedPicture {
    cirrolux::test::Picture View;
    std::chrono::steady_clock::time_point Asked, Answered;
  };
  TimedPicture Watch() const;
  // Watches the main window until it shows what `shows` looks for; that view, or nothing after
  // the time-out. A test waits for the game to have done something, never for a fixed time.
  std::optional<TimedPicture> WaitForView(const std::function<bool(const Picture&)>& shows,
                                          std::chrono::milliseconds timeout) const;
  // Waits for the game to end; its exit code (-1 on time-out).
  int WaitForExit(std::chrono::milliseconds timeout);

 private:
  const XServer& x_;
  std::unique_ptr<TempFolder> ownFolder_;  // when the setup names no folder
  std::string folder_;
  std::unique_ptr<BackgroundProcess> process_;
  std::string window_;
  int screenshots_ = 0;
};

// The caption of the main window.
std::string MainCaption();
// The captions of the game's message boxes: the message that the game cannot start, the game's
// own error box (the application title), and the box of an error nothing else handles.
inline constexpr const char* kStartupErrorCaption = "Vardek's Game Engine 2.0: Chyba spuštění...";
inline constexpr const char* kErrorBoxCaption =
    "Cirrolux, a sky shooting gallery by the Cirrolux team";
inline constexpr const char* kApplicationErrorCaption = "Application Error";

// Settings file bytes: windowed, music as given, the other values at their defaults.
std::string WindowedConfig(uint8_t gameTime = 180, bool music = true);

void Sleep(std::chrono::milliseconds duration);
// Asks `condition` every 50 ms until it holds; false when it still does not after the time-out.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout);

}  // namespace cirrolux::test
