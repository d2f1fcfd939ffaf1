/*
 * Helpers shared by the fault tests that run the game. WaitForAudio and WaitForSound poll the file
 * SDL's disk audio driver writes, and Peak measures how loud the captured samples are. Mount wraps
 * a tmpfs or read-only bind mount that is undone lazily when the object goes. RunWithoutDisplay
 * starts a copied game with dummy drivers. The X helpers poll for a message box or a window width.
 * Each poller checks, sleeps 20 or 50 ms, and gives up at a deadline or after a fixed number of
 * tries.
 */
#include "tests/faults/fault_support.h"

#include <sched.h>
#include <sys/mount.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace cirrolux::test {

std::optional<std::vector<int16_t>> WaitForAudio(const std::string& path, size_t bytes,
                                                 std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    std::error_code error;
    // On error file_size returns the largest uintmax_t, which passes the size test, so the error
    // must be checked too.
    if (std::filesystem::file_size(path, error) >= bytes && !error) break;
    if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
    Sleep(std::chrono::milliseconds(20));
  }
  std::ifstream in(path, std::ios::binary);
  std::vector<int16_t> samples(bytes / sizeof(int16_t));
  in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(bytes));
  // A short read, such as a file removed between the size check and the read, yields nothing
  // rather than part of the samples.
  if (!in) return std::nullopt;
  return samples;
}

std::optional<std::vector<int16_t>> WaitForSound(const std::string& path, size_t count,
                                                 std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // The whole file is read again each round because the driver keeps appending to it; a trailing
    // odd byte is dropped.
    const std::string bytes = ReadFile(path);
    std::vector<int16_t> samples(bytes.size() / sizeof(int16_t));
    if (!samples.empty()) {
      std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(int16_t));
    }
    // Only leading silence is skipped: with 1000 zero samples before the sound and count 4410,
    // samples 1000 to 5409 come back, zeros inside them included.
    const auto first =
        std::find_if(samples.begin(), samples.end(), [](int16_t s) { return s != 0; });
    if (static_cast<size_t>(samples.end() - first) >= count) {
      return std::vector<int16_t>(first, first + static_cast<std::ptrdiff_t>(count));
    }
    if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
    Sleep(std::chrono::milliseconds(20));
  }
}

int Peak(const std::vector<int16_t>& samples) {
  int peak = 0;
  // Widened to int first, so -32768 counts as 32768 instead of overflowing int16_t.
  for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

std::vector<std::pair<std::string, std::string>> DiskAudio(const std::string& path) {
  return {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", path}};
}

bool EnterPrivateMountNamespace() {
  if (::unshare(CLONE_NEWNS) != 0) return false;
  // Nothing mounted from here on reaches the rest of the machine.
  return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

Mount Mount::Tmpfs(const std::string& folder, size_t bytes) {
  const std::string options = "size=" + std::to_string(bytes);
  if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) {
    throw std::runtime_error("cannot mount a tmpfs on " + folder);
  }
  return Mount(folder);
}

Mount Mount::ReadOnly(const std::string& folder) {
  if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) {
    throw std::runtime_error("cannot bind " + folder);
  }
  // Built before the remount, so that if the remount throws, its destructor undoes the bind.
  Mount mount(folder);
  // A bind mount turns read-only only through this second, remounting call.
  if (::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
    throw std::runtime_error("cannot make " + folder + " read-only");
  }
  return mount;
}

// Emptied so the moved-from object's destructor unmounts nothing.
Mount::Mount(Mount&& other) noexcept : folder_(std::move(other.folder_)) { other.folder_.clear(); }

Mount::~Mount() {
  // A detached unmount succeeds even while a game still holds files there; it completes once they
  // are closed.
  if (!folder_.empty()) ::umount2(folder_.c_str(), MNT_DETACH);
}

ProcessResult RunWithoutDisplay(const GameSetup& setup, std::chrono::milliseconds timeout) {
  TempFolder folder;
  CopyGame(folder.Path(), setup);
  ProcessOptions options;
  options.WorkingFolder = folder.Path();
  options.Timeout = timeout;
  options.Env = {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}};
  for (const auto& entry : SanitizerEnvironment()) options.Env.push_back(entry);
  for (const auto& entry : setup.Env) options.Env.push_back(entry);
  // Unset so no display inherited from the test runner reaches the game.
  options.UnsetEnv = {"DISPLAY", "WAYLAND_DISPLAY"};
  return RunProcess(folder.File("cirrolux"), {}, options);
}

bool CloseMessageBox(const XServer& x, const std::string& caption,
                     std::chrono::milliseconds timeout) {
  const auto box = x.WaitForWindow(caption, timeout);
  if (!box) return false;
  // Focus is synced first so the Return key goes to the box.
  x.XDoTool({"windowfocus", "--sync", *box});
  x.XDoTool({"key", "Return"});
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!x.WindowsNamed(caption).empty()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    Sleep(std::chrono::milliseconds(50));
  }
  return true;
}

bool WaitForWidth(const XServer& x, const std::string& window, int width) {
  // 100 tries of 50 ms give the five seconds.
  for (int tries = 0; tries < 100; ++tries) {
    if (x.WindowGeometry(window).Width == width) return true;
    Sleep(std::chrono::milliseconds(50));
  }
  return false;
}

std::vector<std::pair<std::string, std::string>> FolderContents(const std::string& folder) {
  std::vector<std::pair<std::string, std::string>> entries;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const bool file = entry.is_regular_file();
    entries.emplace_back(entry.path().filename().string(),
                         file ? ReadFile(entry.path().string()) : "<not a file>");
  }
  // Sorting makes two listings comparable whatever order the directory gives.
  std::sort(entries.begin(), entries.end());
  return entries;
}

}  // namespace cirrolux::test
