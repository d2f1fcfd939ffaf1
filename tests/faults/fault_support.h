#pragma once
// Support for the fault tests of the real game: what the disk audio driver captured, mounts that
// make a folder read-only or full, the game run without a display, and the message boxes.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/x_session.h"

namespace cirrolux::test {

// What the disk audio driver wrote: 16-bit stereo at 44100 Hz, as the game opens the device.
inline constexpr size_t kAudioBytesPerSecond = size_t{44100} * 2 * 2;

// Waits until the file holds at least `bytes` bytes; its first `bytes` as samples, or nothing
// after the time-out.
std::optional<std::vector<int16_t>> WaitForAudio(const std::string& path, size_t bytes,
                                                 std::chrono::milliseconds timeout);
// Waits until the file holds `count` samples from its first one that is not silent; those, or
// nothing after the time-out.
std::optional<std::vector<int16_t>> WaitForSound(const std::string& path, size_t count,
                                                 std::chrono::milliseconds timeout);
int Peak(const std::vector<int16_t>& samples);

// The environment that sends the game's sound to `path` through SDL's disk audio driver.
std::vector<std::pair<std::string, std::string>> DiskAudio(const std::string& path);

// Mounts live in a mount namespace of this test process, which the games it starts share, so
// that none outlives the test. False where mounting is not allowed.
bool EnterPrivateMountNamespace();

// A mount over a folder, undone (lazily) with the object.
class Mount {
 public:
  // A tmpfs of `bytes` over `folder`.
  static Mount Tmpfs(const std::string& folder, size_t bytes);
  // `folder` made read-only for everyone, root included.
  static Mount ReadOnly(const std::string& folder);
  Mount(Mount&& other) noexcept;
  Mount(const Mount&) = delete;
  Mount& operator=(const Mount&) = delete;
  ~Mount();

 private:
  explicit Mount(std::string folder) : folder_(std::move(folder)) {}
  std::string folder_;
};

// Runs the game from a copy of its folder without any display: its message boxes cannot show, so
// their caption and text go to stderr. Ends it after `timeout`.
ProcessResult RunWithoutDisplay(const GameSetup& setup, std::chrono::milliseconds timeout);

// Waits for a message box with that caption, presses its button and waits until it is gone;
// false when none showed up.
bool CloseMessageBox(const XServer& x, const std::string& caption,
                     std::chrono::milliseconds timeout);

// Waits until the window has that width (the window manager follows a display switch a little
// later); false when it does not within five seconds.
bool WaitForWidth(const XServer& x, const std::string& window, int width);

// The names and contents of the entries of a folder, sorted by name.
std::vector<std::pair<std::string, std::string>> FolderContents(const std::string& folder);

}  // namespace cirrolux::test
