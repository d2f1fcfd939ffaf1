#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/new_file.h"
#include "platform/screenshot_folder.h"
#include "platform/sound.h"
#include "render/screenshot.h"
#include "tests/support/process.h"
#include "tests/support/recording_display.h"
#include "tests/support/system.h"

namespace cirrolux {
namespace {

namespace fs = std::filesystem;
using test::RecordingDisplay;

// The display, the sound and the folder write what happens to one log, in order.
using Log = std::vector<std::string>;

class LoggedDisplay : public RecordingDisplay {
 public:
  explicit LoggedDisplay(Log& log) : log_(log) {}
  std::span<const uint16_t> SurfacePixels() const override {
    log_.push_back("capture");
    return RecordingDisplay::SurfacePixels();
  }

 private:
  Log& log_;
};

struct RecordingSound : WavePlayer {
  explicit RecordingSound(Log& log) : Played(log) {}
  void PlayWave(int index) override { Played.push_back("wave " + std::to_string(index)); }
  Log& Played;
};

// A folder that remembers every name it is asked to add, and keeps the bytes alone, or keeps the
// files in the current folder as the desktop does, or fails.
class RecordingFolder : public ScreenshotFolder {
 public:
  explicit RecordingFolder(Log& log) : log_(log) {}

  bool Fails = false;        // raise FileCreateError for every name
  bool WritesFiles = false;  // true: new files in the current folder, as on the desktop
  // Runs at the start of every AddFile, with the name: another program at work in the folder.
  std::function<void(const std::string&)> BeforeAdd;
  std::vector<std::string> Names;  // every name asked for, also those that failed
  std::vector<uint8_t> LastBytes;  // the bytes of the last file kept

  bool AddFile(const std::string& name, std::span<const uint8_t> bytes) override {
    log_.push_back("add " + name);
    Names.push_back(name);
    if (BeforeAdd) BeforeAdd(name);
    if (Fails) throw FileCreateError(name);
    if (WritesFiles && !WriteNewFile(name, bytes)) return false;
    LastBytes.assign(bytes.begin(), bytes.end());
    return true;
  }

 private:
  Log& log_;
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
  void Save() { SaveScreen(display_, sound_, files_); }

  test::TempFolder folder_;
  fs::path saved_;
  Log log_;
  LoggedDisplay display_{log_};
  RecordingSound sound_{log_};
  RecordingFolder files_{log_};
};

TEST_F(Screenshot, EmptyFolderGetsNumberZeroThenOne) {
  files_.WritesFiles = true;
  Save();
  Save();
  // The sound starts before each capture.
  EXPECT_EQ(log_,
            (Log{"wave 9", "capture", "add Screen0.bmp", "wave 9", "capture", "add Screen1.bmp"}));
  EXPECT_TRUE(fs::is_regular_file("Screen0.bmp"));
  EXPECT_TRUE(fs::is_regular_file("Screen1.bmp"));
  EXPECT_TRUE(display_.Calls.empty()) << "a screenshot draws nothing";
}

// The file is the display's picture: a 24-bit bottom-up BMP of 800 x 600 with 54 header bytes.
TEST_F(Screenshot, TheFileIsTheDisplaysPictureAsA24BitBitmap) {
  display_.Pixels.front() = 0xF800;             // red at the top left
  display_.Pixels.back() = 0x001F;              // blue at the bottom right
  display_.Pixels[kSurfaceWidth + 1] = 0x07E0;  // green at (1, 1)
  Save();
  const std::vector<uint8_t>& bytes = files_.LastBytes;
  ASSERT_EQ(bytes.size(), 1'440'054u);
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[1], 'M');
  const size_t stride = 2400;
  const auto at = [&](int x, int y) {
    const size_t offset = 54 + static_cast<size_t>(599 - y) * stride + static_cast<size_t>(x) * 3;
    return std::vector<uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                                bytes.begin() + static_cast<std::ptrdiff_t>(offset + 3));
  };
  // Blue, green, red in each pixel.
  EXPECT_EQ(at(0, 0), (std::vector<uint8_t>{0, 0, 255}));
  EXPECT_EQ(at(799, 599), (std::vector<uint8_t>{255, 0, 0}));
  EXPECT_EQ(at(1, 1), (std::vector<uint8_t>{0, 255, 0}));
  EXPECT_EQ(at(1, 0), (std::vector<uint8_t>{0, 0, 0}));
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
    files_.Names.clear();
    files_.WritesFiles = true;
    Save();
    EXPECT_EQ(files_.Names, std::vector<std::string>{c.Next});
    for (int n : c.Taken) EXPECT_EQ(test::ReadFile(Name(n)), "taken " + std::to_string(n));
  }
}

TEST_F(Screenshot, AnyEntryOfTheNameCountsAsTaken) {
  fs::create_directory("Screen0.bmp");
  fs::create_symlink("nowhere", "Screen1.bmp");  // dangling: writing would create its target
  Save();
  EXPECT_EQ(files_.Names, std::vector<std::string>{"Screen2.bmp"});
}

// Another program (a second game in the same folder) takes the free name after the search found it
// and before the file is written: its file stays, and the screenshot takes the next free name.
TEST_F(Screenshot, ANameTakenMeanwhileIsNotReplacedAndTheSearchGoesOn) {
  Take({1});
  files_.WritesFiles = true;
  files_.BeforeAdd = [this](const std::string& name) {
    if (name == "Screen0.bmp") folder_.Write(name, "the other game's");
  };
  Save();
  EXPECT_EQ(files_.Names, (std::vector<std::string>{"Screen0.bmp", "Screen2.bmp"}));
  EXPECT_EQ(test::ReadFile("Screen0.bmp"), "the other game's");
  EXPECT_EQ(test::ReadFile("Screen1.bmp"), "taken 1");
  EXPECT_EQ(test::ReadFile("Screen2.bmp").substr(0, 2), "BM");
}

TEST_F(Screenshot, AllNamesTakenWritesNothingButStillSounds) {
  Take(UpTo(255));
  files_.Fails = true;  // any attempt to save would show
  EXPECT_NO_THROW(Save());
  EXPECT_EQ(log_, (Log{"wave 9", "capture"}));
  EXPECT_FALSE(fs::exists("Screen256.bmp"));
}

// A file that cannot be created raises the folder's error to the caller, with the name, and no
// other name is tried.
void ExpectCannotCreate(const std::function<void()>& save, RecordingFolder& files) {
  files.WritesFiles = true;
  try {
    save();
    FAIL() << "no error raised";
  } catch (const FileCreateError& error) {
    EXPECT_STREQ(error.what(), "Cannot create file Screen0.bmp");
  }
  EXPECT_EQ(files.Names, std::vector<std::string>{"Screen0.bmp"});
}

TEST_F(Screenshot, ReadOnlyFolderRaisesCannotCreateFile) {
  if (!test::PermissionBitsStopUs()) GTEST_SKIP() << "permission bits do not stop this user";
  ASSERT_EQ(::chmod(".", 0555), 0);
  ExpectCannotCreate([this] { Save(); }, files_);
}

TEST_F(Screenshot, RemovedWorkingFolderRaisesCannotCreateFile) {
  // Stops everyone, the superuser included: no file can be created in a folder that is gone.
  ASSERT_EQ(::rmdir(folder_.Path().c_str()), 0);
  ExpectCannotCreate([this] { Save(); }, files_);
}

}  // namespace
}  // namespace cirrolux
