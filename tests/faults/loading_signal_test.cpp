// A termination signal ends the game while it loads its lists under the splash, however long the
// loading would take: here the image list is a pipe that nobody writes to, so the loading never
// ends by itself.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>

#include "tests/faults/fault_support.h"

namespace cirrolux::test {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// The start-up check finds every file in the working folder, while the lists are read from the
// executable's folder, which the game takes from the link to its real place: there the image list
// is a pipe.
void ImageListThatNeverAnswers(const std::string& folder) {
  const std::string real = folder + "/real";
  fs::create_directory(real);
  fs::rename(folder + "/cirrolux", real + "/cirrolux");
  fs::create_symlink(real + "/cirrolux", folder + "/cirrolux");
  for (const char* name : {"libcirrolux-music.so", "data.dxw", "music.xm"}) {
    fs::create_symlink(folder + "/" + name, real + "/" + name);
  }
  ASSERT_EQ(::mkfifo((real + "/data.dxg").c_str(), 0600), 0);
}

TEST(SignalFaults, ASignalWhileTheListsLoadEndsTheGameWithinHalfASecond) {
  XServer x;
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal);
    // Timed: raised above whatever else the machine runs.
    GameUnderTest game(x, GameSetup{.Config = WindowedConfig(),
                                    .Prepare = ImageListThatNeverAnswers,
                                    .Launcher = RaisedLauncher()});
    // The splash shows before the loading starts, and the loading cannot end.
    ASSERT_TRUE(x.WaitForWindow("Cirrolux", std::chrono::seconds(60)).has_value())
        << game.Process().Err();
    Sleep(milliseconds(300));
    ASSERT_TRUE(game.Process().Running()) << game.Process().Err();
    const auto sent = std::chrono::steady_clock::now();
    ASSERT_EQ(::kill(game.Process().Pid(), signal), 0);
    // The code a close during the splash ends the game with.
    EXPECT_EQ(game.WaitForExit(milliseconds(20000)), 0) << game.Process().Err();
    const auto took = std::chrono::steady_clock::now() - sent;
    // Seen by looking every 10 ms.
    EXPECT_LE(took, milliseconds(500 + 10))
        << "took " << std::chrono::duration_cast<milliseconds>(took).count() << " ms";
  }
}

}  // namespace
}  // namespace cirrolux::test
