/*
 * Runs the game end to end on a private Xvfb server. XServer starts Xvfb, learns its display
 * number and, when asked, starts openbox; every X client (xwininfo, xdotool, import, xprop) runs
 * through Run with DISPLAY set to that server. GameUnderTest copies a build into a folder, builds
 * the environment and the command line, and starts the game on the server. Tests then drive it
 * through xdotool and read it back either from the game's own F11 screenshots or by grabbing its
 * window. Waiting is done by polling every 50 ms against a deadline rather than by fixed sleeps.
 */
#include "tests/e2e/x_session.h"

#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace cirrolux::test {

namespace {

constexpr auto kStartTimeout = std::chrono::seconds(60);

// Gives 0 when the label is absent; std::stoi skips leading spaces and throws if no number
// follows.
int FieldAfter(const std::string& text, const std::string& label) {
  const auto at = text.find(label);
  if (at == std::string::npos) return 0;
  return std::stoi(text.substr(at + label.size()));
}

}  // namespace

void Sleep(std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); }

// One last check after the deadline so a condition that became true during the final sleep still
// counts; a zero timeout checks exactly once.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    if (condition()) return true;
    Sleep(std::chrono::milliseconds(50));
  }
  return condition();
}

// Must match the window name exactly, since WindowsNamed searches for it between quotes.
std::string MainCaption() {
  return "Cirrolux (Vardek's Game Engine 2.0), a sky shooting gallery by the Cirrolux team";
}

// Eight bytes: the first is the game time, the sixth the music flag, and the rest are fixed.
std::string WindowedConfig(uint8_t gameTime, bool music) {
  return std::string{static_cast<char>(gameTime),
                     0,
                     1,
                     40,
                     40,
                     static_cast<char>(music ? 1 : 0),
                     static_cast<char>(0x44),
                     static_cast<char>(0xAC)};
}

XServer::XServer(int width, int height, bool windowManager) {
  // With -displayfd 3, Xvfb picks a free display and writes its number followed by a newline to
  // descriptor 3; it is read back from displayFile.
  const std::string displayFile = folder_.File("display");
  server_ = std::make_unique<BackgroundProcess>(
      "/usr/bin/Xvfb",
      std::vector<std::string>{"-displayfd", "3", "-screen", "0",
                               std::to_string(width) + "x" + std::to_string(height) + "x24",
                               "-nolisten", "tcp", "-noreset"},
      ProcessOptions{}, displayFile);
  // The trailing newline shows that the number has been written in full.
  const bool up = WaitUntil(
      [&] {
        const std::string number = ReadFile(displayFile);
        return !number.empty() && number.back() == '\n';
      },
      std::chrono::seconds(20));
  if (!up) throw std::runtime_error("Xvfb did not start: " + server_->Err());
  std::string number = ReadFile(displayFile);
  // For example "7\n" becomes display ":7".
  number.pop_back();
  display_ = ":" + number;
  if (windowManager) {
    ProcessOptions options;
    // HOME points at the server's temporary folder instead of the tester's.
    options.Env = {{"DISPLAY", display_}, {"HOME", folder_.Path()}};
    windowManager_ = std::make_unique<BackgroundProcess>(
        "/usr/bin/openbox", std::vector<std::string>{"--sm-disable"}, options);
    // Ready once it has claimed the screen's window-manager selection.
    const bool managing = WaitUntil(
        [&] {
          return Run("/usr/bin/xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"})
                     .Out.find("window id") != std::string::npos;
        },
        std::chrono::seconds(20));
    if (!managing) throw std::runtime_error("openbox did not start: " + windowManager_->Err());
  }
}

void XServer::SetNice(int nice) const {
  ::setpriority(PRIO_PROCESS, static_cast<id_t>(server_->Pid()), nice);
}

// Each client run is limited to 20 seconds.
ProcessResult XServer::Run(const std::string& program, const std::vector<std::string>& args) const {
  ProcessOptions options;
  options.Env = {{"DISPLAY", display_}};
  options.Timeout = std::chrono::seconds(20);
  return RunProcess(program, args, options);
}

// Two client runs: xwininfo for the size, then import for the pixels.
Picture XServer::Grab(const std::string& id) const { return Grab(id, WindowGeometry(id)); }

Picture XServer::Grab(const std::string& id, const Geometry& geometry) const {
  // rgb:- writes bare 8-bit triples with no size, so the size must come from the geometry, and the
  // byte count is checked against it, e.g. 800x600 needs 1440000 bytes.
  const ProcessResult grab = Run("/usr/bin/import", {"-window", id, "-depth", "8", "rgb:-"});
  Picture picture;
  picture.Width = geometry.Width;
  picture.Height = geometry.Height;
  picture.Rgb.assign(grab.Out.begin(), grab.Out.end());
  // A width of 0 is also what FieldAfter yields when xwininfo printed no size.
  if (grab.ExitCode != 0 || picture.Width == 0 ||
      picture.Rgb.size() != static_cast<size_t>(picture.Width) * picture.Height * 3) {
    throw std::runtime_error("cannot grab window " + id + ": " + grab.Err);
  }
  return picture;
}

std::vector<std::string> XServer::WindowsNamed(const std::string& caption) const {
  const auto tree = Run("/usr/bin/xwininfo", {"-root", "-tree"});
  std::vector<std::string> ids;
  std::istringstream lines(tree.Out);
  // The closing quote and colon keep a longer caption that merely starts with this one from
  // matching.
  const std::string quoted = "\"" + caption + "\":";
  for (std::string line; std::getline(lines, line);) {
    const auto at = line.find(quoted);
    if (at == std::string::npos) continue;
    std::istringstream words(line);
    std::string id;
    // The first word of a matching tree line is the window id.
    words >> id;
    ids.push_back(id);
  }
  return ids;
}

XServer::Geometry XServer::WindowGeometry(const std::string& id) const {
  const auto info = Run("/usr/bin/xwininfo", {"-id", id});
  Geometry g;
  g.X = FieldAfter(info.Out, "Absolute upper-left X:");
  g.Y = FieldAfter(info.Out, "Absolute upper-left Y:");
  g.Width = FieldAfter(info.Out, "Width:");
  g.Height = FieldAfter(info.Out, "Height:");
  // Taken from xwininfo's map state text anywhere in the output.
  g.Viewable = info.Out.find("IsViewable") != std::string::npos;
  return g;
}

// found is set only when the condition succeeds, so a time-out leaves it empty.
std::optional<std::string> XServer::WaitForWindow(const std::string& caption,
                                                  std::chrono::milliseconds timeout) const {
  std::optional<std::string> found;
  WaitUntil(
      [&] {
        // The first viewable window with the caption wins; hidden ones are skipped and looked for
        // again on the next poll.
        for (const auto& id : WindowsNamed(caption)) {
          if (WindowGeometry(id).Viewable) {
            found = id;
            return true;
          }
        }
        return false;
      },
      timeout);
  return found;
}

void XServer::XDoTool(const std::vector<std::string>& args) const {
  const auto result = Run("/usr/bin/xdotool", args);
  if (result.ExitCode != 0) throw std::runtime_error("xdotool failed: " + result.Err);
}

uint32_t Picture::Pixel(int x, int y) const {
  // Three bytes per pixel, e.g. (2, 1) in a picture 4 wide starts at (4 + 2) * 3 = 18.
  const size_t at = (static_cast<size_t>(y) * Width + x) * 3;
  return (uint32_t{Rgb[at]} << 16) | (uint32_t{Rgb[at + 1]} << 8) | Rgb[at + 2];
}

Picture ReadPicture(const std::string& path) {
  // identify gives the size and convert the raw pixels, so the byte count can be checked against
  // the size.
  const auto size = RunProcess("/usr/bin/identify", {"-format", "%w %h", path});
  Picture picture;
  std::istringstream(size.Out) >> picture.Width >> picture.Height;
  const auto pixels = RunProcess("/usr/bin/convert", {path, "-depth", "8", "rgb:-"});
  picture.Rgb.assign(pixels.Out.begin(), pixels.Out.end());
  if (picture.Width == 0 ||
      picture.Rgb.size() != static_cast<size_t>(picture.Width) * picture.Height * 3) {
    throw std::runtime_error("cannot read " + path + ": " + size.Err + pixels.Err);
  }
  return picture;
}

// Nothing is bounds-checked: the region must lie inside both pictures.
int DifferingPixels(const Picture& a, const Picture& b, int x, int y, int width, int height) {
  int differing = 0;
  for (int row = y; row < y + height; ++row) {
    for (int column = x; column < x + width; ++column) {
      if (a.Pixel(column, row) != b.Pixel(column, row)) ++differing;
    }
  }
  return differing;
}

// Used as a GameSetup Launcher, in front of the game's own command.
std::vector<std::string> RaisedLauncher() {
  return {"/usr/bin/nice", "-n", std::to_string(kRaisedNice)};
}

const GameBuild& LinuxBuild() {
  // Built once, on first use.
  static const GameBuild kBuild{
      CIRROLUX_GAME_DIR,
      {"cirrolux", "libcirrolux-music.so", "data.dxg", "data.dxw", "music.xm"},
      "cirrolux"};
  return kBuild;
}

const std::vector<std::string>& GameFiles() { return LinuxBuild().Files; }

void CopyGame(const std::string& folder, const GameSetup& setup) {
  const GameBuild& build = setup.Build != nullptr ? *setup.Build : LinuxBuild();
  for (const auto& name : build.Files) {
    if (name == setup.Without) continue;
    // copy_file with default options throws if the file already exists, so the folder must not
    // hold these names yet; Without skips a single exact name.
    std::filesystem::copy_file(build.Folder + "/" + name, folder + "/" + name);
  }
  if (!setup.Config.empty()) {
    // Binary mode writes the bytes unchanged, zeros included.
    std::ofstream out(folder + "/config.dat", std::ios::binary);
    out << setup.Config;
    if (!out) throw std::runtime_error("cannot write the settings file into " + folder);
  }
  // Runs after the files and config.dat are in place, before anything starts the game.
  if (setup.Prepare) setup.Prepare(folder);
}

std::vector<std::pair<std::string, std::string>> SanitizerEnvironment() {
  const std::string exitCode = "exitcode=" + std::to_string(kSanitizerExitCode);
  return {{"ASAN_OPTIONS", exitCode},
          {"UBSAN_OPTIONS", exitCode + ":print_stacktrace=1"},
          {"LSAN_OPTIONS", "suppressions=" CIRROLUX_LSAN_SUPPRESSIONS}};
}

GameUnderTest::GameUnderTest(const XServer& x, const std::string& config,
                             const std::string& without,
                             const std::vector<std::pair<std::string, std::string>>& env)
    : GameUnderTest(x, GameSetup{config, without, env, {}, {}, {}, nullptr}) {}

GameUnderTest::GameUnderTest(const XServer& x, const GameSetup& setup) : x_(x) {
  if (setup.Folder.empty()) {
    // ownFolder_ keeps the temporary folder alive as long as this object.
    ownFolder_ = std::make_unique<TempFolder>();
    folder_ = ownFolder_->Path();
  } else {
    folder_ = setup.Folder;
  }
  CopyGame(folder_, setup);
  ProcessOptions options;
  options.WorkingFolder = folder_;
  // SDL's dummy audio driver lets the game run without a sound device.
  options.Env = {{"DISPLAY", x.Display()}, {"SDL_AUDIODRIVER", "dummy"}};
  for (const auto& entry : SanitizerEnvironment()) options.Env.push_back(entry);
  const GameBuild& build = setup.Build != nullptr ? *setup.Build : LinuxBuild();
  for (const auto& entry : build.Env) options.Env.push_back(entry);
  // The setup's entries come after the sanitizer and build entries.
  for (const auto& entry : setup.Env) options.Env.push_back(entry);
  // Unsetting these leaves SDL to use the X display set above.
  options.UnsetEnv = {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
  // Command line = launcher + runner + program path, e.g. the RaisedLauncher gives /usr/bin/nice
  // with -n -20 <folder>/cirrolux; with neither launcher nor runner, the game itself is the
  // program.
  std::vector<std::string> args(setup.Launcher.begin(), setup.Launcher.end());
  args.insert(args.end(), build.Runner.begin(), build.Runner.end());
  args.push_back(File(build.Program));
  const std::string program = args.front();
  args.erase(args.begin());
  process_ = std::make_unique<BackgroundProcess>(program, args, options);
}

GameUnderTest::~GameUnderTest() = default;

std::string GameUnderTest::WaitForMainWindow() {
  const auto id = x_.WaitForWindow(MainCaption(), kStartTimeout);
  if (!id) throw std::runtime_error("the main window did not appear: " + process_->Err());
  // MoveTo and Watch use this id, so this must be called first.
  window_ = *id;
  // --sync returns only once the focus has moved.
  x_.XDoTool({"windowfocus", "--sync", window_});
  Sleep(std::chrono::milliseconds(300));  // a few frames
  return window_;
}

void GameUnderTest::Key(const std::string& keys) {
  // 30 ms between keys, then 100 ms for the game to take them in.
  x_.XDoTool({"key", "--delay", "30", keys});
  Sleep(std::chrono::milliseconds(100));
}

void GameUnderTest::MoveTo(int x, int y) {
  x_.XDoTool({"mousemove", "--window", window_, std::to_string(x), std::to_string(y)});
  Sleep(std::chrono::milliseconds(100));
}

void GameUnderTest::Click(int button) {
  x_.XDoTool({"click", std::to_string(button)});
  Sleep(std::chrono::milliseconds(100));
}

Picture GameUnderTest::Screenshot() {
  // The expected name counts the screenshots this object has taken, starting at 0.
  const std::string file = File("Screen" + std::to_string(screenshots_) + ".bmp");
  Key("F11");
  const bool written = WaitUntil(
      [&] {
        std::error_code error;
        // Waits for the full size so that a half-written file is never read; a missing file
        // reports an error instead of throwing.
        return std::filesystem::file_size(file, error) == 1440054;
      },
      std::chrono::seconds(10));
  if (!written) throw std::runtime_error("no screenshot " + file);
  Sleep(std::chrono::milliseconds(50));
  ++screenshots_;
  return ReadPicture(file);
}

GameUnderTest::TimedPicture GameUnderTest::Watch() const {
  // The size first, so that the moments frame the picture alone.
  const XServer::Geometry geometry = x_.WindowGeometry(window_);
  TimedPicture view;
  view.Asked = std::chrono::steady_clock::now();
  view.View = x_.Grab(window_, geometry);
  view.Answered = std::chrono::steady_clock::now();
  return view;
}

std::optional<GameUnderTest::TimedPicture> GameUnderTest::WaitForView(
    const std::function<bool(const Picture&)>& shows, std::chrono::milliseconds timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // do-while: at least one look, even with a zero timeout.
  do {
    TimedPicture view = Watch();
    if (shows(view.View)) return view;
    Sleep(std::chrono::milliseconds(50));
  } while (std::chrono::steady_clock::now() < deadline);
  return std::nullopt;
}

int GameUnderTest::WaitForExit(std::chrono::milliseconds timeout) {
  return process_->Wait(timeout);
}

}  // namespace cirrolux::test
