// Screenshots that cannot be written: a folder that refuses new files, all 256 names taken, a full
// file system, a game killed while it writes. The game says so where it must, leaves no broken
// file and goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/faults/fault_support.h"

namespace cirrolux::test {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr uintmax_t kScreenshotBytes = 1440054;  // 800 x 600 at 24 bits with its headers

bool HasScreenshot(const std::vector<std::pair<std::string, std::string>>& entries) {
  return std::ranges::any_of(entries,
                             [](const auto& entry) { return entry.first.starts_with("Screen"); });
}

TEST(ScreenshotFaults, AFolderThatRefusesNewFilesShowsCannotCreateFileAndTheGameGoesOn) {
  const bool mounts = EnterPrivateMountNamespace();
  struct Case {
    const char* Name;
    // Made read-only before the game starts (a process inside a folder does not see a mount made
    // over it later); otherwise removed while the game runs in it.
    bool ReadOnly;
  };
  const Case cases[] = {{"read-only folder", true}, {"removed folder", false}};
  XServer x;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    if (c.ReadOnly && !mounts) {
      std::printf("skipped %s: mounting is not allowed here\n", c.Name);
      continue;
    }
    TempFolder base;
    const std::string folder = base.File("game");
    std::filesystem::create_directory(folder);
    std::optional<Mount> readOnly;
    GameSetup setup{.Config = WindowedConfig(), .Folder = folder};
    if (c.ReadOnly) {
      setup.Prepare = [&](const std::string& f) { readOnly.emplace(Mount::ReadOnly(f)); };
    }
    GameUnderTest game(x, setup);
    const std::string window = game.WaitForMainWindow();
    if (!c.ReadOnly) std::filesystem::remove_all(folder);
    // Twice: after the first error the game still takes the key.
    for (int attempt = 0; attempt < 2; ++attempt) {
      x.XDoTool({"windowfocus", "--sync", window});
      game.Key("F11");
      EXPECT_TRUE(CloseMessageBox(x, kErrorBoxCaption, seconds(20))) << "no error box";
    }
    if (c.ReadOnly) {
      EXPECT_FALSE(HasScreenshot(FolderContents(folder)));
    }
    x.XDoTool({"windowfocus", "--sync", window});
    game.Key("space");  // leaves the title
    game.Key("Escape");
    EXPECT_EQ(game.WaitForExit(milliseconds(20000)), 0) << game.Process().Err();
  }
}

TEST(ScreenshotFaults, WithAllNamesTakenNothingIsWrittenAndNothingShown) {
  XServer x;
  // Every name but the last is taken by a file of its own content.
  const auto takeNames = [](const std::string& folder) {
    for (int n = 0; n < 255; ++n) {
      std::ofstream(folder + "/Screen" + std::to_string(n) + ".bmp") << "taken " << n;
    }
  };
  GameUnderTest game(x, GameSetup{.Config = WindowedConfig(), .Prepare = takeNames});
  game.WaitForMainWindow();
  // The first screenshot fills the last free name, so F11 does reach the game here.
  game.Key("F11");
  const std::string last = game.File("Screen255.bmp");
  for (int tries = 0; tries < 200 && !(std::filesystem::exists(last) &&
                                       std::filesystem::file_size(last) == kScreenshotBytes);
       ++tries) {
    Sleep(milliseconds(50));
  }
  ASSERT_EQ(std::filesystem::file_size(last), kScreenshotBytes);
  const auto before = FolderContents(game.Folder());

  // Now all 256 are taken. A message box would hold up the keys after F11, and the game would not
  // end; it ends, and every file is as it was.
  game.Key("F11");
  game.Key("space");
  game.Key("Escape");
  EXPECT_EQ(game.WaitForExit(milliseconds(20000)), 0) << game.Process().Err();
  EXPECT_TRUE(FolderContents(game.Folder()) == before) << "a file was written or changed";
}

TEST(ScreenshotFaults, OnAFullFileSystemNoPartFileIsLeftAndTheGameGoesOn) {
  if (!EnterPrivateMountNamespace()) GTEST_SKIP() << "mounting is not allowed here";
  // A file system with room for the game and half a screenshot.
  TempFolder base;
  const std::string folder = base.File("game");
  std::filesystem::create_directory(folder);
  uintmax_t used = 0;
  for (const std::string& name : GameFiles()) {
    const uintmax_t bytes = std::filesystem::file_size(std::string(CIRROLUX_GAME_DIR) + "/" + name);
    used += (bytes + 4095) / 4096 * 4096;
  }
  const Mount tmpfs = Mount::Tmpfs(folder, used + 64 * 1024 + kScreenshotBytes / 2);

  XServer x;
  GameUnderTest game(x, GameSetup{.Config = WindowedConfig(), .Folder = folder});
  const std::string window = game.WaitForMainWindow();
  const auto before = FolderContents(folder);
  game.Key("F11");
  EXPECT_TRUE(CloseMessageBox(x, kErrorBoxCaption, seconds(20))) << "no error box";
  EXPECT_TRUE(FolderContents(folder) == before) << "a partial file was left";

  // With room again (the wave list is loaded and no longer needed), the next screenshot is whole.
  std::filesystem::remove(game.File("data.dxw"));
  x.XDoTool({"windowfocus", "--sync", window});
  const Picture picture = game.Screenshot();
  EXPECT_EQ(picture.Width, 800);
  game.Key("space");
  game.Key("Escape");
  EXPECT_EQ(game.WaitForExit(milliseconds(20000)), 0) << game.Process().Err();
}

// A game killed while it writes a screenshot (here by the kernel, at a file-size limit half way
// through the file) leaves no Screen0.bmp: before, a part file stayed under the name and kept its
// number for good. Started again in the same folder, the game writes Screen0.bmp whole.
TEST(ScreenshotFaults, AGameKilledWhileWritingAScreenshotLeavesNoFileAndTheNumberFree) {
  XServer x;
  TempFolder base;
  const std::string folder = base.File("game");
  std::filesystem::create_directory(folder);
  {
    GameUnderTest game(
        x, GameSetup{.Config = WindowedConfig(),
                     .Folder = folder,
                     .Launcher = {"/usr/bin/prlimit", "--fsize=700000", "--core=0", "--"}});
    game.WaitForMainWindow();
    const auto before = FolderContents(folder);
    game.Key("F11");
    for (int tries = 0; tries < 200 && game.Process().Running(); ++tries) Sleep(milliseconds(50));
    ASSERT_FALSE(game.Process().Running()) << "the game was not stopped by the limit";
    EXPECT_TRUE(FolderContents(folder) == before) << "a file was left";
  }
  for (const std::string& name : GameFiles()) std::filesystem::remove(folder + "/" + name);
  std::filesystem::remove(folder + "/config.dat");

  GameUnderTest again(x, GameSetup{.Config = WindowedConfig(), .Folder = folder});
  again.WaitForMainWindow();
  EXPECT_EQ(again.Screenshot().Width, 800);  // Screen0.bmp, all of its bytes
  again.Key("space");
  again.Key("Escape");
  EXPECT_EQ(again.WaitForExit(milliseconds(20000)), 0) << again.Process().Err();
}

// The hidden part files in the folder: what a game killed while writing a screenshot leaves
// where the file system has no unnamed files.
std::vector<std::string> HiddenParts(const std::string& folder) {
  std::vector<std::string> parts;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".Screen") && name.ends_with(".part")) parts.push_back(name);
  }
  return parts;
}

// On a file system without unnamed files, a game killed while it writes a screenshot leaves its
// hidden part file; nothing counts it, but it took room for good. The next start removes it, and
// so does the next screenshot for one left while the game runs.
TEST(ScreenshotFaults, HiddenPartsOfAKilledGameGoAtTheNextStartAndTheNextScreenshot) {
  XServer x;
  TempFolder base;
  const std::string folder = base.File("game");
  std::filesystem::create_directory(folder);
  {
    GameUnderTest game(x, GameSetup{.Config = WindowedConfig(),
                                    .Folder = folder,
                                    .Launcher = {"/usr/bin/prlimit", "--fsize=700000", "--core=0",
                                                 "--", CIRROLUX_WITHOUT_TMPFILE}});
    game.WaitForMainWindow();
    game.Key("F11");
    for (int tries = 0; tries < 200 && game.Process().Running(); ++tries) Sleep(milliseconds(50));
    ASSERT_FALSE(game.Process().Running()) << "the game was not stopped by the limit";
    ASSERT_EQ(HiddenParts(folder).size(), 1u) << "the killed game left no hidden part file";
    EXPECT_FALSE(std::filesystem::exists(folder + "/Screen0.bmp"));
  }
  for (const std::string& name : GameFiles()) std::filesystem::remove(folder + "/" + name);
  std::filesystem::remove(folder + "/config.dat");

  GameUnderTest again(x, GameSetup{.Config = WindowedConfig(), .Folder = folder});
  again.WaitForMainWindow();
  EXPECT_EQ(HiddenParts(folder), std::vector<std::string>{}) << "the next start left them";

  const std::string leftMeanwhile =
      folder + "/.Screen3.bmp." + std::to_string(GonePid()) + "-0.part";
  std::ofstream(leftMeanwhile) << "part of a screenshot";
  EXPECT_EQ(again.Screenshot().Width, 800);
  EXPECT_EQ(HiddenParts(folder), std::vector<std::string>{}) << "the screenshot left them";
  again.Key("space");
  again.Key("Escape");
  EXPECT_EQ(again.WaitForExit(milliseconds(20000)), 0) << again.Process().Err();
}

}  // namespace
}  // namespace cirrolux::test
