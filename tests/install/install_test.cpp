// The game as players install it. This build is installed with `cmake --install` into a staging
// folder (DESTDIR, prefix /usr), and the installed launcher is started the way a player of the
// machine starts it: not as the superuser (as nobody, when the tests run as root, so that the
// install is as read-only to it as a system folder), with a clean environment and a home folder
// of its own, on a real X server.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>

#include "platform/catalogue.h"
#include "platform/formats/list_files.h"
#include "platform/formats/whole_file.h"
#include "tests/e2e/sprites.h"
#include "tests/e2e/x_session.h"

namespace cirrolux::test {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr uid_t kPlayer = 65534;  // nobody
constexpr char kAppId[] = "io.github.cirrolux.Cirrolux";
constexpr uintmax_t kScreenshotBytes = 1440054;
// Where the pause panel shows on the screen.
constexpr int kPausePanelX = 331, kPausePanelY = 268;

bool AsSuperuser() { return ::geteuid() == 0; }

// Makes the folder, and any of its parents below `base`, the player's own.
void MakePlayersFolder(const std::string& base, const std::string& relative) {
  fs::path path = base;
  for (const auto& part : fs::path(relative)) {
    path /= part;
    fs::create_directory(path);
    if (AsSuperuser() && ::chown(path.c_str(), kPlayer, kPlayer) != 0) {
      throw std::runtime_error("cannot give " + path.string() + " to the player");
    }
  }
}

void WriteFile(const std::string& path, const std::string& bytes) {
  WriteWholeFile(path, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

// Every entry of a folder tree by its path: its kind, and its size and time or its link target.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const fs::file_status status = entry.symlink_status();
    std::string what = std::to_string(static_cast<int>(status.type()));
    if (fs::is_symlink(status)) {
      what += " -> " + fs::read_symlink(entry.path()).string();
    } else if (fs::is_regular_file(status)) {
      what += " " + std::to_string(entry.file_size()) + " " +
              std::to_string(fs::last_write_time(entry.path()).time_since_epoch().count());
    }
    entries[fs::relative(entry.path(), folder).string()] = what;
  }
  return entries;
}

// Waits up to `timeout` for a file to appear.
bool WaitForFile(const std::string& path, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (!fs::exists(path)) {
    if (std::chrono::steady_clock::now() > end) return false;
    Sleep(milliseconds(50));
  }
  return true;
}

uint32_t BigEndian32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

// A square icon's pixels as 0xAARRGGBB, row by row.
struct Icon {
  int Side = 0;
  std::vector<uint32_t> Argb;
};

// The icon the window gives the window manager (_NET_WM_ICON: width, height, then the pixels),
// read by xprop; an empty icon when the window has none or it is not square.
Icon WindowIcon(const XServer& x, const std::string& window) {
  const ProcessResult read =
      x.Run("/usr/bin/xprop",
            {"-id", window, "-notype", "-f", "_NET_WM_ICON", "32c", " $0+\n", "_NET_WM_ICON"});
  std::string values = read.Out.substr(std::min(read.Out.find(' '), read.Out.size()));
  std::replace(values.begin(), values.end(), ',', ' ');
  std::istringstream in(values);
  uint64_t width = 0;
  uint64_t height = 0;
  uint64_t pixel = 0;
  Icon icon;
  if (!(in >> width >> height) || width != height) return icon;
  icon.Side = static_cast<int>(width);
  while (in >> pixel) icon.Argb.push_back(static_cast<uint32_t>(pixel));
  return icon;
}

// A PNG file's pixels as SDL gives them to the window: 0xAARRGGBB, row by row.
Icon PngIcon(const std::string& path) {
  const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> decoded(IMG_Load(path.c_str()),
                                                                         SDL_FreeSurface);
  if (!decoded) throw std::runtime_error("cannot read " + path + ": " + IMG_GetError());
  const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> argb(
      SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
  Icon icon{argb->w, {}};
  for (int y = 0; y < argb->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                        static_cast<ptrdiff_t>(y) * argb->pitch);
    icon.Argb.insert(icon.Argb.end(), row, row + argb->w);
  }
  return icon;
}

// The value of a key of the desktop entry's main group.
std::string EntryValue(const std::string& entry, const std::string& key) {
  const auto at = entry.find("\n" + key + "=");
  if (at == std::string::npos) return {};
  const auto start = at + key.size() + 2;
  return entry.substr(start, entry.find('\n', start) - start);
}

class InstalledGame : public testing::Test {
 protected:
  void SetUp() override {
    // The player must get into the test's folder to reach its home and the install.
    fs::permissions(root_.Path(),
                    fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                        fs::perms::others_exec,
                    fs::perm_options::add);
    for (const char* folder : {"home", "tmp", "cwd", "bin"})
      MakePlayersFolder(root_.Path(), folder);
    Install(stage_, "/usr");
  }

  // Installs this build with that prefix, into `destdir` when it is not empty.
  static void Install(const std::string& destdir, const std::string& prefix) {
    ProcessOptions options;
    options.Timeout = seconds(120);
    if (destdir.empty()) {
      options.UnsetEnv = {"DESTDIR"};
    } else {
      options.Env = {{"DESTDIR", destdir}};
    }
    const ProcessResult install =
        RunProcess(CIRROLUX_CMAKE, {"--install", CIRROLUX_BUILD_DIR, "--prefix", prefix}, options);
    if (install.ExitCode != 0) throw std::runtime_error("install failed: " + install.Err);
  }

  std::string Staged(const std::string& path) const { return stage_ + path; }
  std::string Launcher() const { return Staged("/usr/games/cirrolux"); }
  std::string Home(const std::string& path = {}) const { return root_.File("home") + path; }
  std::string GameFolder() const { return Home("/.local/share/cirrolux"); }
  std::string Screenshots() const { return Home("/Pictures/Cirrolux"); }

  // The program and arguments that run `program` as the player, with a clean environment: a
  // home, a search path, a temporary folder of the test's (which must stay empty), no sound
  // device, the sanitizers' settings, and `env` (an empty value leaves a variable out).
  struct Command {
    std::string Program;
    std::vector<std::string> Args;
  };
  Command AsPlayer(const std::string& program, const std::vector<std::string>& args,
                   const std::map<std::string, std::string>& env) const {
    Command command{"/usr/bin/env", {"-i"}};
    if (AsSuperuser()) {
      command = {"/usr/bin/setpriv",
                 {"--reuid=65534", "--regid=65534", "--clear-groups", "--pdeathsig", "keep", "--",
                  "/usr/bin/env", "-i"}};
    }
    std::map<std::string, std::string> variables = {{"HOME", Home()},
                                                    {"PATH", root_.File("bin") + ":/usr/bin:/bin"},
                                                    {"TMPDIR", root_.File("tmp")},
                                                    {"LANG", "C.UTF-8"},
                                                    {"SDL_AUDIODRIVER", "dummy"}};
    for (const auto& [name, value] : SanitizerEnvironment()) variables[name] = value;
    for (const auto& [name, value] : env) variables[name] = value;
    for (const auto& [name, value] : variables) {
      if (!value.empty()) command.Args.push_back(name + "=" + value);
    }
    command.Args.push_back(program);
    command.Args.insert(command.Args.end(), args.begin(), args.end());
    return command;
  }

  ProcessOptions InTheWorkingFolder(std::chrono::milliseconds timeout = seconds(60)) const {
    ProcessOptions options;
    options.WorkingFolder = root_.File("cwd");
    options.Timeout = timeout;
    return options;
  }

  ProcessResult Run(const std::string& program, const std::vector<std::string>& args,
                    const std::map<std::string, std::string>& env = {}) const {
    const Command command = AsPlayer(program, args, env);
    return RunProcess(command.Program, command.Args, InTheWorkingFolder());
  }

  // Starts the installed game on the X server and waits for its main window, which it focuses.
  std::unique_ptr<BackgroundProcess> Play(const XServer& x, std::string& window) const {
    const Command command = AsPlayer(Launcher(), {}, {{"DISPLAY", x.Display()}});
    auto game =
        std::make_unique<BackgroundProcess>(command.Program, command.Args, InTheWorkingFolder());
    const auto id = x.WaitForWindow(MainCaption(), seconds(60));
    if (!id) throw std::runtime_error("the main window did not appear: " + game->Err());
    window = *id;
    x.XDoTool({"windowfocus", "--sync", window});
    Sleep(milliseconds(300));
    return game;
  }

  static void Key(const XServer& x, const std::string& key) {
    x.XDoTool({"key", key});
    Sleep(milliseconds(150));
  }

  // Presses F11 and waits for the game to write its screenshot number n; the path of the file.
  std::string Screenshot(const XServer& x, int n) const {
    Key(x, "F11");
    const std::string file = GameFolder() + "/Screen" + std::to_string(n) + ".bmp";
    for (int tries = 0; tries < 200; ++tries) {
      std::error_code error;
      if (fs::file_size(file, error) == kScreenshotBytes) {
        Sleep(milliseconds(50));
        return file;
      }
      Sleep(milliseconds(50));
    }
    throw std::runtime_error("no screenshot " + file);
  }

  // Stand-ins for the desktop's tools on the player's search path: xdg-mime names `handler` as
  // the file manager for folders (none when empty); xdg-open notes what it was asked to open in
  // ~/opened and, as a file manager does, stays until ~/close appears, then leaves ~/closed.
  void StandInFileManager(const std::string& handler) const {
    WriteFile(root_.File("bin/xdg-mime"),
              "#!/bin/sh\n[ -z '" + handler + "' ] || echo '" + handler + "'\n");
    WriteFile(root_.File("bin/xdg-open"),
              "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$HOME/opened\"\n"
              "while [ ! -e \"$HOME/close\" ]; do sleep 0.1; done\n: > \"$HOME/closed\"\n");
    for (const char* tool : {"bin/xdg-mime", "bin/xdg-open"}) {
      fs::permissions(root_.File(tool), fs::perms::owner_all | fs::perms::group_read |
                                            fs::perms::group_exec | fs::perms::others_read |
                                            fs::perms::others_exec);
    }
  }

  TempFolder root_;
  const std::string stage_ = root_.File("stage");
};

TEST_F(InstalledGame, LaysOutTheDebianGamesLayout) {
  for (const char* command : {"cirrolux", "cirrolux-pack", "cirrolux-config"}) {
    EXPECT_EQ(::access(Staged(std::string("/usr/games/") + command).c_str(), X_OK), 0) << command;
  }
  // The game's own folder as the game expects it: its data files are links into the shared
  // folder, and its settings file is that of the folder the game runs in.
  const std::string folder = Staged("/usr/lib/games/cirrolux/");
  EXPECT_EQ(::access((folder + "cirrolux").c_str(), X_OK), 0);
  EXPECT_TRUE(fs::is_regular_file(folder + "libcirrolux-music.so"));
  for (const std::string data : {"data.dxg", "data.dxw", "music.xm"}) {
    EXPECT_EQ(fs::read_symlink(folder + data), "../../../share/games/cirrolux/" + data);
    EXPECT_EQ(ReadFile(folder + data), ReadFile(std::string(CIRROLUX_GAME_DIR) + "/" + data));
  }
  EXPECT_EQ(fs::read_symlink(folder + "config.dat"), "/proc/self/cwd/config.dat");

  // The menu entry starts the launcher, and names the class of the game's windows.
  const std::string entry = ReadFile(Staged("/usr/share/applications/") + kAppId + ".desktop");
  EXPECT_EQ(EntryValue(entry, "Exec"), "/usr/games/cirrolux");
  EXPECT_EQ(EntryValue(entry, "Icon"), kAppId);
  EXPECT_EQ(EntryValue(entry, "StartupWMClass"), kAppId);
  EXPECT_NE(entry.find("\nExec=/usr/games/cirrolux --screenshots\n"), std::string::npos);
  EXPECT_TRUE(fs::is_regular_file(Staged("/usr/share/metainfo/") + kAppId + ".metainfo.xml"));

  // Every icon is a PNG of the size its folder says.
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const std::string side = std::to_string(size);
    const std::string png = ReadFile(Staged("/usr/share/icons/hicolor/") + side + "x" + side +
                                     "/apps/" + kAppId + ".png");
    ASSERT_GE(png.size(), 24u) << side;
    EXPECT_EQ(png.substr(1, 3), "PNG") << side;
    EXPECT_EQ(BigEndian32(png, 16), static_cast<uint32_t>(size)) << "width at " << side;
    EXPECT_EQ(BigEndian32(png, 20), static_cast<uint32_t>(size)) << "height at " << side;
  }
  const std::string svg =
      ReadFile(Staged("/usr/share/icons/hicolor/scalable/apps/") + kAppId + ".svg");
  EXPECT_NE(svg.find("<svg"), std::string::npos);

  // Manual pages and the changelog compressed, beside the copyright file and the README.
  for (const std::string compressed :
       {"/usr/share/man/man6/cirrolux.6.gz", "/usr/share/man/man6/cirrolux-pack.6.gz",
        "/usr/share/man/man6/cirrolux-config.6.gz",
        "/usr/share/doc/cirrolux/changelog.Debian.gz"}) {
    EXPECT_EQ(ReadFile(Staged(compressed)).substr(0, 2), "\x1f\x8b") << compressed;
  }
  EXPECT_NE(ReadFile(Staged("/usr/share/doc/cirrolux/copyright")).find("License: Expat"),
            std::string::npos);
  EXPECT_TRUE(fs::is_regular_file(Staged("/usr/share/doc/cirrolux/README.md")));
}

// Three starts of the installed game by one player: with the defaults, with settings of the
// player's own, and after the install's image list changed. The player's folder, its settings
// and the screenshots live in the home; nothing else is written anywhere.
TEST_F(InstalledGame, PlaysInThePlayersOwnFolder) {
  XServer x(1024, 768, true);
  const auto installed = Snapshot(stage_);
  // A game folder half made by an earlier start: a link into an install that has gone, and a
  // file of the player's.
  MakePlayersFolder(Home(), ".local/share/cirrolux");
  fs::create_symlink("/opt/gone/data.dxg", GameFolder() + "/data.dxg");
  WriteFile(GameFolder() + "/notes.txt", "mine");
  const std::string entry = ReadFile(Staged("/usr/share/applications/") + kAppId + ".desktop");

  {  // No settings: full screen, in the window class the menu entry names.
    std::string window;
    auto game = Play(x, window);
    EXPECT_EQ(x.WindowGeometry(window).Width, 1024);
    const std::string wmClass = x.Run("/usr/bin/xprop", {"-id", window, "WM_CLASS"}).Out;
    const std::string startupClass = EntryValue(entry, "StartupWMClass");
    EXPECT_EQ(wmClass, "WM_CLASS(STRING) = \"" + startupClass + "\", \"" + startupClass + "\"\n");
    // Its icon is one of the installed ones, large enough for a window switcher, pixel for pixel.
    const Icon shown = WindowIcon(x, window);
    EXPECT_GE(shown.Side, 32);
    const std::string side = std::to_string(shown.Side);
    const std::string installed =
        Staged("/usr/share/icons/hicolor/") + side + "x" + side + "/apps/" + kAppId + ".png";
    if (fs::exists(installed)) {
      const Icon drawn = PngIcon(installed);
      ASSERT_EQ(shown.Argb.size(), drawn.Argb.size());
      size_t differing = 0;
      for (size_t i = 0; i < drawn.Argb.size(); ++i)
        differing += static_cast<size_t>(shown.Argb[i] != drawn.Argb[i]);
      EXPECT_EQ(differing, 0u) << "of " << drawn.Argb.size() << " pixels";
    } else {
      ADD_FAILURE() << "the window's icon of " << side << " px is none of the installed sizes";
    }
    Screenshot(x, 0);
    Screenshot(x, 1);  // within the same second, as often as not
    Key(x, "Escape");  // leaves the title
    Key(x, "Escape");
    EXPECT_EQ(game->Wait(milliseconds(20000)), 0) << game->Err();
  }
  for (const std::string link : {"data.dxg", "data.dxw", "music.xm", "libcirrolux-music.so"}) {
    EXPECT_EQ(fs::read_symlink(GameFolder() + "/" + link),
              Staged("/usr/lib/games/cirrolux/") + link);
  }
  EXPECT_EQ(ReadFile(GameFolder() + "/notes.txt"), "mine");
  const std::vector<std::string> first = Names(Screenshots());
  ASSERT_EQ(first.size(), 2u);
  const std::regex named(R"(Cirrolux_\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d(_[0-9]+)?\.bmp)");
  std::map<std::string, std::string> kept;
  for (const std::string& name : first) {
    EXPECT_TRUE(std::regex_match(name, named)) << name;
    EXPECT_EQ(fs::file_size(Screenshots() + "/" + name), kScreenshotBytes) << name;
    kept[name] = ReadFile(Screenshots() + "/" + name);
  }
  EXPECT_EQ(Names(GameFolder()),
            (std::vector<std::string>{".screenshots.lock", "data.dxg", "data.dxw",
                                      "libcirrolux-music.so", "music.xm", "notes.txt"}));

  // Settings of the player's own, written with the installed tool into the game folder.
  const ProcessResult written = Run(Staged("/usr/games/cirrolux-config"),
                                    {"write", GameFolder() + "/config.dat", "--fullscreen", "off"});
  ASSERT_EQ(written.ExitCode, 0) << written.Err;
  {  // In a window now; P pauses as the Pause key does.
    std::string window;
    auto game = Play(x, window);
    EXPECT_EQ(x.WindowGeometry(window).Width, 800);
    x.XDoTool({"mousemove", "--window", window, "20", "580"});  // the cursor off the panel
    Key(x, "space");
    Key(x, "p");
    const Picture paused = ReadPicture(Screenshot(x, 0));
    EXPECT_EQ(SpriteMismatches(paused, LoadSprite(image::PausePanel), kPausePanelX, kPausePanelY),
              0);
    Key(x, "Escape");
    EXPECT_EQ(game->Wait(milliseconds(20000)), 0) << game->Err();
  }
  const std::vector<std::string> second = Names(Screenshots());
  EXPECT_EQ(second.size(), 3u);
  for (const auto& [name, bytes] : kept) {
    EXPECT_EQ(ReadFile(Screenshots() + "/" + name), bytes) << name << " was overwritten";
  }
  EXPECT_EQ(Snapshot(stage_), installed);

  // The install's image list changes (an upgrade, say): the title picture becomes the pause
  // panel. The next start shows it, through the player's unchanged links.
  const std::string list = Staged("/usr/share/games/cirrolux/data.dxg");
  std::vector<ImageListItem> items = ParseImageList(ReadWholeFile(list));
  items[image::TitlePicture] = items[image::PausePanel];
  WriteWholeFile(list, SerializeImageList(items));
  const auto upgraded = Snapshot(stage_);
  const Sprite panel = LoadSprite(image::PausePanel);
  const auto opaque = std::count(panel.Mask.begin(), panel.Mask.end(), true);
  {
    std::string window;
    auto game = Play(x, window);
    // The title's targets fly across the panel's corner now and then, one of them covering up to
    // a quarter of it: the game's screenshots are taken until one shows the panel clear of them.
    // Each unclear one is removed, so the game numbers the next one the same.
    int mismatches = 0;
    for (int shot = 0; shot < 20; ++shot) {
      const std::string file = Screenshot(x, 0);
      mismatches = SpriteMismatches(ReadPicture(file), panel, 0, 0);
      if (mismatches < opaque / 10) break;
      fs::remove(file);
    }
    EXPECT_LT(mismatches, opaque / 10);
    Key(x, "Escape");
    Key(x, "Escape");
    EXPECT_EQ(game->Wait(milliseconds(20000)), 0) << game->Err();
  }
  const Picture before = ReadPicture(Screenshots() + "/" + first.front());
  EXPECT_GT(SpriteMismatches(before, panel, 0, 0), opaque / 2);

  EXPECT_EQ(Names(Screenshots()).size(), 4u);
  EXPECT_EQ(Snapshot(stage_), upgraded);
  for (const char* folder : {"tmp", "cwd", "bin"}) {
    EXPECT_TRUE(Names(root_.File(folder)).empty()) << folder;
  }
  EXPECT_EQ(Names(root_.Path()), (std::vector<std::string>{"bin", "cwd", "home", "stage", "tmp"}));
}

// Logging out, the desktop sends TERM to what it started: the launcher ends the game the
// orderly way, waits for it, and still moves its screenshots.
TEST_F(InstalledGame, EndsTheGameWhenTheDesktopEndsIt) {
  XServer x;
  std::string window;
  auto game = Play(x, window);
  Screenshot(x, 0);
  ASSERT_EQ(::kill(game->Pid(), SIGTERM), 0);
  EXPECT_NE(game->Wait(milliseconds(20000)), -1) << "the launcher did not end: " << game->Err();
  EXPECT_TRUE(x.WindowsNamed(MainCaption()).empty()) << "the game is still running";
  EXPECT_EQ(Names(Screenshots()).size(), 1u);
  EXPECT_FALSE(fs::exists(GameFolder() + "/Screen0.bmp"));
}

// The installed launcher found under another prefix, as `cmake --install --prefix ~/.local`
// gives: it starts the game there and moves the player's links to it. Without a display the game
// stops at once with its own message, which is enough to see that it was started.
TEST_F(InstalledGame, FollowsTheInstallToAnotherPrefix) {
  const std::string elsewhere = root_.File("elsewhere");
  Install("", elsewhere);
  EXPECT_EQ(EntryValue(ReadFile(elsewhere + "/share/applications/" + kAppId + ".desktop"), "Exec"),
            elsewhere + "/games/cirrolux");
  for (const std::string& prefix : {Staged("/usr"), elsewhere}) {
    const ProcessResult run = Run(prefix + "/games/cirrolux", {}, {{"SDL_VIDEODRIVER", "x11"}});
    EXPECT_EQ(run.ExitCode, 1) << prefix;
    EXPECT_NE(run.Err.find("Application Error"), std::string::npos) << run.Err;
    EXPECT_EQ(fs::read_symlink(GameFolder() + "/data.dxg"),
              prefix + "/lib/games/cirrolux/data.dxg");
  }
}

TEST_F(InstalledGame, OpensTheScreenshotsFolderThatTheDesktopNames) {
  if (!fs::exists("/usr/bin/xdg-user-dir")) GTEST_SKIP() << "xdg-user-dirs is not installed";
  StandInFileManager("org.example.Files.desktop");
  // The pictures folder in the player's language, as xdg-user-dirs keeps it.
  MakePlayersFolder(Home(), ".config");
  WriteFile(Home("/.config/user-dirs.dirs"), "XDG_PICTURES_DIR=\"$HOME/Obrázky\"\n");
  // A screenshot left by a game that did not end normally.
  MakePlayersFolder(Home(), ".local/share/cirrolux");
  WriteFile(GameFolder() + "/Screen7.bmp", "BM");

  const ProcessResult run =
      Run(Launcher(), {"--screenshots"}, {{"XDG_CONFIG_HOME", Home("/.config")}});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  // The launcher has ended while the file manager is still open: it did not wait for it.
  EXPECT_TRUE(WaitForFile(Home("/opened"), seconds(10)));
  EXPECT_FALSE(fs::exists(Home("/closed")));
  WriteFile(Home("/close"), "");
  EXPECT_TRUE(WaitForFile(Home("/closed"), seconds(10)));
  EXPECT_EQ(ReadFile(Home("/opened")), Home("/Obrázky/Cirrolux\n"));
  const std::vector<std::string> moved = Names(Home("/Obrázky/Cirrolux"));
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(ReadFile(Home("/Obrázky/Cirrolux/") + moved.front()), "BM");
  EXPECT_FALSE(fs::exists(GameFolder() + "/Screen7.bmp"));
}

// Without a file manager for folders, xdg-open would start a web browser and wait for it: the
// launcher prints the folder's path instead.
TEST_F(InstalledGame, PrintsTheScreenshotsFolderWhenTheDesktopHasNoFileManager) {
  StandInFileManager("");
  const ProcessResult run = Run(Launcher(), {"--screenshots"});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Out, Screenshots() + "\n");
  EXPECT_TRUE(fs::is_directory(Screenshots()));
  Sleep(milliseconds(300));
  EXPECT_FALSE(fs::exists(Home("/opened")));
}

// Two games ending together: one launcher moves the screenshots, the other then finds none left.
// Every screenshot arrives, and neither reports a failure.
TEST_F(InstalledGame, TwoLaunchersEndingTogetherMoveEveryScreenshotOnce) {
  StandInFileManager("");
  MakePlayersFolder(Home(), ".local/share/cirrolux");
  constexpr int kShots = 60;
  for (int n = 0; n < kShots; ++n) {
    WriteFile(GameFolder() + "/Screen" + std::to_string(n) + ".bmp", "BM" + std::to_string(n));
  }
  std::vector<std::unique_ptr<BackgroundProcess>> launchers;
  for (int i = 0; i < 2; ++i) {
    const Command command = AsPlayer(Launcher(), {"--screenshots"}, {});
    launchers.push_back(
        std::make_unique<BackgroundProcess>(command.Program, command.Args, InTheWorkingFolder()));
  }
  for (auto& launcher : launchers) {
    EXPECT_EQ(launcher->Wait(milliseconds(60000)), 0) << launcher->Err();
    EXPECT_EQ(launcher->Err(), "");
  }
  std::set<std::string> contents;
  for (const std::string& name : Names(Screenshots())) {
    contents.insert(ReadFile(Screenshots() + "/" + name));
  }
  EXPECT_EQ(Names(Screenshots()).size(), size_t{kShots});
  EXPECT_EQ(contents.size(), size_t{kShots});
  EXPECT_EQ(Names(GameFolder()), std::vector<std::string>{".screenshots.lock"});
}

// The pictures folder on another, nearly full file system: a screenshot that fits is copied and
// then taken out of the game folder; one that does not leaves nothing in the pictures folder and
// stays where it was.
TEST_F(InstalledGame, AScreenshotMovedToAFullDiskLeavesNoPartAndStays) {
  if (!AsSuperuser()) GTEST_SKIP() << "a file system of its own needs the superuser";
  StandInFileManager("");
  MakePlayersFolder(Home(), ".local/share/cirrolux");
  MakePlayersFolder(Home(), "Pictures");
  const std::string small(100000, 's');
  const std::string large(kScreenshotBytes, 'l');
  WriteFile(GameFolder() + "/Screen0.bmp", small);
  WriteFile(GameFolder() + "/Screen1.bmp", large);
  // The launcher runs in a mount namespace of its own, with a 512 KiB tmpfs as the pictures
  // folder, gone with it whatever happens; what it left there is listed before it goes, with each
  // file's size, hidden ones included.
  const Command player = AsPlayer(Launcher(), {"--screenshots"}, {});
  const std::string script =
      "mount -t tmpfs -o size=512k,uid=65534,gid=65534 tmpfs \"$0\" || exit 9\n"
      "\"$@\"; status=$?\n"
      "cd \"$0/Cirrolux\" && ls -A | while read -r f; do echo \"$f $(wc -c < \"$f\")\"; done\n"
      "exit $status";
  std::vector<std::string> args = {"-m",   "/bin/sh",         "-c",
                                   script, Home("/Pictures"), player.Program};
  args.insert(args.end(), player.Args.begin(), player.Args.end());
  const ProcessResult run = RunProcess("/usr/bin/unshare", args, InTheWorkingFolder());
  EXPECT_EQ(run.ExitCode, 1) << run.Err;
  EXPECT_TRUE(std::regex_match(run.Out, std::regex("Cirrolux_[-_0-9]+\\.bmp 100000\n"))) << run.Out;
  EXPECT_NE(run.Err.find("cannot move " + GameFolder() + "/Screen1.bmp to " + Screenshots() +
                         "; it stays in " + GameFolder()),
            std::string::npos)
      << run.Err;
  EXPECT_EQ(run.Err.find("Screen0.bmp"), std::string::npos) << run.Err;
  EXPECT_EQ(ReadFile(GameFolder() + "/Screen1.bmp"), large);
  EXPECT_FALSE(fs::exists(GameFolder() + "/Screen0.bmp"));
}

// A pictures folder that cannot be made (a file of that name is in the way) costs no screenshot:
// it stays in the game folder, for a later start to move.
TEST_F(InstalledGame, AScreenshotThatCannotBeMovedStaysForTheNextTry) {
  MakePlayersFolder(Home(), ".local/share/cirrolux");
  WriteFile(GameFolder() + "/Screen0.bmp", "BM");
  WriteFile(Home("/Pictures"), "not a folder");
  const ProcessResult run = Run(Launcher(), {"--screenshots"});
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_NE(run.Err.find("the screenshots stay in " + GameFolder()), std::string::npos) << run.Err;
  EXPECT_EQ(ReadFile(GameFolder() + "/Screen0.bmp"), "BM");
}

// What can go wrong before the game starts: each is a message on stderr and exit code 1 (2 for a
// command line it does not know), and no game folder is left half made.
struct Failure {
  std::string Name;
  std::function<void(const std::string& home, const std::string& stage)> Arrange;
  std::map<std::string, std::string> Env;
  std::vector<std::string> Args;
  int ExitCode;
  std::string Message;
};

void PrintTo(const Failure& f, std::ostream* os) { *os << f.Name; }

class LauncherFailure : public InstalledGame, public testing::WithParamInterface<Failure> {};

TEST_P(LauncherFailure, IsExplainedAndLeavesNoHalfMadeFolder) {
  const Failure& f = GetParam();
  if (f.Arrange) f.Arrange(Home(), stage_);
  const ProcessResult run = Run(Launcher(), f.Args, f.Env);
  EXPECT_EQ(run.ExitCode, f.ExitCode) << run.Err;
  EXPECT_NE(run.Err.find(f.Message), std::string::npos) << run.Err;
  EXPECT_FALSE(fs::is_directory(GameFolder()));
}

const auto kRemove = [](const std::string& path) {
  return [path](const std::string&, const std::string& stage) { fs::remove(stage + path); };
};

INSTANTIATE_TEST_SUITE_P(
    Launcher, LauncherFailure,
    testing::Values(
        Failure{"NoHome", {}, {{"HOME", ""}}, {}, 1, "HOME is not set"},
        Failure{"HomeNotWritable",
                [](const std::string& home, const std::string&) {
                  // The superuser's own folder, or one without write permission.
                  if (AsSuperuser() && ::chown(home.c_str(), 0, 0) != 0) {
                    throw std::runtime_error("cannot give the home to the superuser");
                  }
                  fs::permissions(
                      home,
                      fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                      fs::perm_options::remove);
                },
                {},
                {},
                1,
                "cannot make the game folder"},
        Failure{"FileInTheWay",
                [](const std::string& home, const std::string&) {
                  MakePlayersFolder(home, ".local/share");
                  WriteFile(home + "/.local/share/cirrolux", "not a folder");
                },
                {},
                {},
                1,
                "cannot make the game folder"},
        Failure{"DataFileMissing",
                kRemove("/usr/share/games/cirrolux/data.dxw"),
                {},
                {},
                1,
                "data.dxw is missing"},
        Failure{"MusicLibraryMissing",
                kRemove("/usr/lib/games/cirrolux/libcirrolux-music.so"),
                {},
                {},
                1,
                "libcirrolux-music.so is missing"},
        Failure{"SettingsLinkMissing",
                kRemove("/usr/lib/games/cirrolux/config.dat"),
                {},
                {},
                1,
                "config.dat, the link to the player's settings, is missing"},
        Failure{"UnknownOption", {}, {}, {"--fullscreen"}, 2, "usage: cirrolux [--screenshots]"}),
    [](const testing::TestParamInfo<Failure>& info) { return info.param.Name; });

}  // namespace
}  // namespace cirrolux::test
