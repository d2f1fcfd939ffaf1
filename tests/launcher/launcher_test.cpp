// The installed game's launcher as it moves the screenshots out of the player's game folder
// (`cirrolux --screenshots`), run straight from this build with a home folder of its own: no
// install and no X server. The desktop's tools are stand-ins on its search path: no file manager
// for folders, so the launcher prints the folder instead of opening it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <thread>

#include "tests/support/process.h"

namespace cirrolux::test {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

dev_t DeviceOf(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) throw std::runtime_error("cannot stat " + path);
  return info.st_dev;
}

class Launcher : public testing::Test {
 protected:
  Launcher() {
    fs::create_directories(GameFolder());
    fs::create_directory(root_.File("bin"));
    UsePictures(root_.File("Pictures"));
    Tool("xdg-mime", "#!/bin/sh\n");
  }

  // The desktop names `folder` as the pictures folder.
  void UsePictures(const std::string& folder) {
    pictures_ = folder;
    Tool("xdg-user-dir", "#!/bin/sh\necho '" + folder + "'\n");
  }

  std::string GameFolder() const { return root_.File("home/.local/share/cirrolux"); }
  std::string Screenshots() const { return pictures_ + "/Cirrolux"; }

  // A stand-in program on the launcher's search path.
  void Tool(const std::string& name, const std::string& script) const {
    root_.Write("bin/" + name, script);
    fs::permissions(root_.File("bin/" + name), fs::perms::owner_all);
  }

  // `cirrolux --screenshots` with a clean environment, as a background process.
  std::unique_ptr<BackgroundProcess> Start() const {
    return std::make_unique<BackgroundProcess>(
        "/usr/bin/env",
        std::vector<std::string>{"-i", "HOME=" + root_.File("home"),
                                 "PATH=" + root_.File("bin") + ":/usr/bin:/bin", "LANG=C.UTF-8",
                                 "/bin/sh", CIRROLUX_LAUNCHER, "--screenshots"});
  }

  TempFolder root_;
  std::string pictures_;
};

// Two launchers over the same folder of screenshots at once (two games ending together): one
// moves them while the other waits, then finds none left. Every screenshot arrives once, and
// neither says anything but the folder.
TEST_F(Launcher, TwoAtOnceMoveEveryScreenshotOnce) {
  constexpr int kShots = 60;
  for (int n = 0; n < kShots; ++n) {
    root_.Write("home/.local/share/cirrolux/Screen" + std::to_string(n) + ".bmp",
                "BM" + std::to_string(n));
  }
  auto first = Start();
  auto second = Start();
  for (auto* launcher : {first.get(), second.get()}) {
    EXPECT_EQ(launcher->Wait(milliseconds(120000)), 0) << launcher->Err();
    EXPECT_EQ(launcher->Err(), "");
    EXPECT_EQ(launcher->Out(), Screenshots() + "\n");
  }
  std::set<std::string> contents;
  const std::vector<std::string> moved = Names(Screenshots());
  for (const std::string& name : moved) contents.insert(ReadFile(Screenshots() + "/" + name));
  EXPECT_EQ(moved.size(), size_t{kShots});
  EXPECT_EQ(contents.size(), size_t{kShots});
  EXPECT_EQ(Names(GameFolder()), std::vector<std::string>{".screenshots.lock"});
}

// The pictures folder on another file system (a tmpfs), so that a screenshot is copied there
// under a hidden name before it takes its own.
class LauncherToAnotherDisk : public Launcher {
 protected:
  static constexpr char kOtherDisk[] = "/dev/shm";
  LauncherToAnotherDisk() { UsePictures(other_.Path()); }
  TempFolder other_{kOtherDisk};
};

// A launcher killed while it copies a screenshot leaves its part file; the next one removes it,
// moves the screenshot after all, and leaves alone every other file of the pictures folder: the
// part of a launcher still running, and the player's own files.
TEST_F(LauncherToAnotherDisk, RemovesThePartOfAKilledLauncherAtTheNextStart) {
  if (DeviceOf(root_.Path()) == DeviceOf(kOtherDisk)) {
    GTEST_SKIP() << kOtherDisk << " is on the file system of the temporary folder";
  }
  root_.Write("home/.local/share/cirrolux/Screen0.bmp", "BM shot");
  fs::create_directories(Screenshots());
  const std::map<std::string, std::string> kept = {
      {".Cirrolux_2026-01-02_03-04-05.bmp." + std::to_string(::getpid()) + ".part", "running"},
      {"Cirrolux_2026-01-02_03-04-05.bmp", "BM older"},
      {".Cirrolux_notes.part", "mine"},
      {"Cirrolux.part", "mine too"},
  };
  for (const auto& [name, bytes] : kept) {
    std::ofstream(Screenshots() + "/" + name, std::ios::binary) << bytes;
  }
  // The copy is whole and being synced when the launcher is killed.
  Tool("sync", "#!/bin/sh\n: > \"$HOME/syncing\"\nexec sleep 60\n");
  auto killed = Start();
  for (int tries = 0; tries < 1000 && !fs::exists(root_.File("home/syncing")); ++tries) {
    ASSERT_TRUE(killed->Running()) << killed->Err();
    std::this_thread::sleep_for(milliseconds(20));
  }
  killed->Kill();
  const std::vector<std::string> left = Names(Screenshots());
  EXPECT_EQ(left.size(), kept.size() + 1);
  EXPECT_TRUE(std::any_of(left.begin(), left.end(), [&](const std::string& name) {
    return !kept.contains(name) && name.ends_with(".part");
  })) << "no part file to remove";

  fs::remove(root_.File("bin/sync"));
  auto next = Start();
  EXPECT_EQ(next->Wait(milliseconds(60000)), 0) << next->Err();
  EXPECT_EQ(next->Err(), "");
  std::vector<std::string> arrived;
  for (const std::string& name : Names(Screenshots())) {
    if (kept.contains(name)) {
      EXPECT_EQ(ReadFile(Screenshots() + "/" + name), kept.at(name)) << name;
    } else {
      arrived.push_back(name);
    }
  }
  ASSERT_EQ(arrived.size(), 1u);
  EXPECT_EQ(ReadFile(Screenshots() + "/" + arrived.front()), "BM shot") << arrived.front();
  EXPECT_FALSE(fs::exists(GameFolder() + "/Screen0.bmp"));
}

}  // namespace
}  // namespace cirrolux::test
