#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/sound.h"
#include "render/screenshot.h"
#include "tests/support/process.h"
#include "tests/support/recording_display.h"

namespace cirrolux {
namespace {

namespace fs = std::filesystem;
using test::DisplayCall;
using test::RecordingDisplay;

// Remembers each wave with the number of display calls made before it started.
struct RecordingSound : WavePlayer {
  explicit RecordingSound(const RecordingDisplay& display) : Display(display) {}
  void PlayWave(int index) override { Played.push_back({index, Display.Calls.size()}); }
  const RecordingDisplay& Display;
  std::vector<std::pair<int, size_t>> Played;
};

// Each test runs in a fresh empty working folder, the one screenshots are written to.
class Screenshot : public testing::Test {
 protected:
  void SetUp() override {
    saved_ = fs::current_path();
    fs::current_path(folder_.Path());
  }
  void TearDown() override { fs::current_path(saved_); }

  static std::set<int> UpTo(int last) {
    std::set<int> numbers;
    for (int n = 0; n <= last; ++n) numbers.insert(n);
    return numbers;
  }
  static std::string Name(int n) { return "Screen" + std::to_string(n) + ".bmp"; }
  void Take(const std::set<int>& numbers) {
    for (int n : numbers) folder_.Write(Name(n), "taken " + std::to_string(n));
  }

  test::TempFolder folder_;
  fs::path saved_;
  RecordingDisplay display_;
  RecordingSound sound_{display_};
};

TEST_F(Screenshot, EmptyFolderGetsNumberZeroThenOne) {
  display_.SaveMode = RecordingDisplay::SaveMode::WriteFile;
  SaveScreen(display_, sound_);
  SaveScreen(display_, sound_);
  EXPECT_EQ(display_.Calls,
            (std::vector<DisplayCall>{DisplayCall::Capture(), DisplayCall::Save("Screen0.bmp"),
                                      DisplayCall::Capture(), DisplayCall::Save("Screen1.bmp")}));
  // The sound starts before each capture.
  EXPECT_EQ(sound_.Played, (std::vector<std::pair<int, size_t>>{{9, 0}, {9, 2}}));
  EXPECT_TRUE(fs::is_regular_file("Screen0.bmp"));
  EXPECT_TRUE(fs::is_regular_file("Screen1.bmp"));
}

struct TakenCase {
  std::set<int> Taken;
  std::string Next;
};

TEST_F(Screenshot, FirstFreeNumberIsUsedAndNothingIsOverwritten) {
  const TakenCase cases[] = {
      {UpTo(9), "Screen10.bmp"},
      {{1}, "Screen0.bmp"},
      {{0, 1, 2, 4, 5}, "Screen3.bmp"},
      {UpTo(254), "Screen255.bmp"},  // the last number there is
  };
  for (const TakenCase& c : cases) {
    SCOPED_TRACE(c.Next);
    for (const auto& entry : fs::directory_iterator(".")) fs::remove(entry.path());
    Take(c.Taken);
    RecordingDisplay display;
    display.SaveMode = RecordingDisplay::SaveMode::WriteFile;
    RecordingSound sound(display);
    SaveScreen(display, sound);
    EXPECT_EQ(display.SavedFiles(), std::vector<std::string>{c.Next});
    for (int n : c.Taken) EXPECT_EQ(test::ReadFile(Name(n)), "taken " + std::to_string(n));
  }
}

TEST_F(Screenshot, AnyEntryOfTheNameCountsAsTaken) {
  fs::create_directory("Screen0.bmp");
  fs::create_symlink("nowhere", "Screen1.bmp");  // dangling: writing would create its target
  SaveScreen(display_, sound_);
  EXPECT_EQ(display_.SavedFiles(), std::vector<std::string>{"Screen2.bmp"});
}

// Another program (a second game in the same folder) takes the free name after the search found it
// and before the file is written: its file stays, and the screenshot takes the next free name.
TEST_F(Screenshot, ANameTakenMeanwhileIsNotReplacedAndTheSearchGoesOn) {
  Take({1});
  display_.SaveMode = RecordingDisplay::SaveMode::WriteFile;
  display_.BeforeSave = [this](const std::string& name) {
    if (name == "Screen0.bmp") folder_.Write(name, "the other game's");
  };
  SaveScreen(display_, sound_);
  EXPECT_EQ(display_.SavedFiles(), (std::vector<std::string>{"Screen0.bmp", "Screen2.bmp"}));
  EXPECT_EQ(test::ReadFile("Screen0.bmp"), "the other game's");
  EXPECT_EQ(test::ReadFile("Screen1.bmp"), "taken 1");
  EXPECT_EQ(test::ReadFile("Screen2.bmp"), "BM");
}

TEST_F(Screenshot, AllNamesTakenWritesNothingButStillSounds) {
  Take(UpTo(255));
  display_.SaveMode = RecordingDisplay::SaveMode::Throw;  // any attempt to save would show
  EXPECT_NO_THROW(SaveScreen(display_, sound_));
  EXPECT_EQ(display_.Calls, std::vector<DisplayCall>{DisplayCall::Capture()});
  EXPECT_EQ(sound_.Played, (std::vector<std::pair<int, size_t>>{{9, 0}}));
  EXPECT_FALSE(fs::exists("Screen256.bmp"));
}

// A file that cannot be created raises the display's error to the caller, with the name, and no
// other name is tried.
void ExpectCannotCreate(RecordingDisplay& display, WavePlayer& sound) {
  display.SaveMode = RecordingDisplay::SaveMode::WriteFile;
  try {
    SaveScreen(display, sound);
    FAIL() << "no error raised";
  } catch (const FileCreateError& error) {
    EXPECT_STREQ(error.what(), "Cannot create file Screen0.bmp");
  }
  EXPECT_EQ(display.SavedFiles(), std::vector<std::string>{"Screen0.bmp"});
}

TEST_F(Screenshot, ReadOnlyFolderRaisesCannotCreateFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop the superuser";
  ASSERT_EQ(::chmod(".", 0555), 0);
  ExpectCannotCreate(display_, sound_);
}

TEST_F(Screenshot, RemovedWorkingFolderRaisesCannotCreateFile) {
  // Stops everyone, the superuser included: no file can be created in a folder that is gone.
  ASSERT_EQ(::rmdir(folder_.Path().c_str()), 0);
  ExpectCannotCreate(display_, sound_);
}

}  // namespace
}  // namespace cirrolux
