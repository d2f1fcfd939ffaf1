// New files written whole or not at all, by both ways of making them: the unnamed file and the
// hidden one where the file system has no unnamed files. Never a file of the name with part of the
// bytes, never an existing entry replaced, whether the write fails, the name is taken, or the
// program is killed half way.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/errors.h"
#include "platform/new_file.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/process.h"

namespace cirrolux {
namespace {

namespace fs = std::filesystem;
using test::FileSizeLimit;
using test::TempFolder;

const NewFileWay kWays[] = {NewFileWay::Unnamed, NewFileWay::Hidden};

const char* WayName(NewFileWay way) { return way == NewFileWay::Unnamed ? "unnamed" : "hidden"; }

// Far more than one write of a pipe or a page: a write that stops short can stop anywhere.
std::vector<uint8_t> Payload() {
  std::vector<uint8_t> bytes(300000);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 131 >> 3);
  return bytes;
}

std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(NewFile, IsWrittenWholeUnderItsNameAndNothingElseStays) {
  for (NewFileWay way : kWays) {
    SCOPED_TRACE(WayName(way));
    TempFolder folder;
    const std::vector<uint8_t> bytes = Payload();
    ASSERT_TRUE(WriteNewFile(folder.File("Screen0.bmp"), bytes, way));
    const std::string written = test::ReadFile(folder.File("Screen0.bmp"));
    EXPECT_TRUE(written == std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(Entries(folder.Path()), std::vector<std::string>{"Screen0.bmp"});
  }
}

struct TakenCase {
  const char* What;
  void (*Make)(const std::string& path);
  bool (*Unchanged)(const std::string& path);
};

TEST(NewFile, AnEntryOfTheNameIsNeverReplaced) {
  const TakenCase cases[] = {
      {"file", [](const std::string& p) { std::ofstream(p) << "a screenshot of yesterday"; },
       [](const std::string& p) { return test::ReadFile(p) == "a screenshot of yesterday"; }},
      // A pipe is never opened: its reader would see the bytes.
      {"pipe", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); },
       [](const std::string& p) { return fs::is_fifo(fs::symlink_status(p)); }},
      // A dangling link: writing through it would create its target.
      {"dangling link", [](const std::string& p) { fs::create_symlink("nowhere", p); },
       [](const std::string& p) {
         return fs::is_symlink(fs::symlink_status(p)) &&
                !fs::exists(fs::path(p).parent_path() / "nowhere");
       }},
      {"folder", [](const std::string& p) { fs::create_directory(p); },
       [](const std::string& p) { return fs::is_directory(p) && fs::is_empty(p); }},
  };
  for (NewFileWay way : kWays) {
    for (const TakenCase& c : cases) {
      SCOPED_TRACE(std::string(WayName(way)) + ", " + c.What);
      TempFolder folder;
      const std::string path = folder.File("Screen0.bmp");
      c.Make(path);
      EXPECT_FALSE(WriteNewFile(path, Payload(), way));
      EXPECT_TRUE(c.Unchanged(path));
      EXPECT_EQ(Entries(folder.Path()).size(), 1u) << "something was left beside it";
    }
  }
}

TEST(NewFile, AWriteThatFailsLeavesNothingAndSaysCannotCreateFile) {
  for (NewFileWay way : kWays) {
    SCOPED_TRACE(WayName(way));
    TempFolder folder;
    const std::string missing = folder.File("missing/Screen0.bmp");
    try {
      WriteNewFile(missing, Payload(), way);
      ADD_FAILURE() << "no error";
    } catch (const FileCreateError& e) {
      EXPECT_EQ(std::string(e.what()), "Cannot create file " + missing);
    }

    const std::string path = folder.File("Screen0.bmp");
    bool raised = false;
    {
      FileSizeLimit limit(1000, SIG_IGN);  // the write fails with EFBIG at 1000 bytes
      if (!limit.Ok()) GTEST_SKIP() << "cannot lower the file-size limit";
      try {
        WriteNewFile(path, Payload(), way);
      } catch (const FileCreateError& e) {
        raised = std::string(e.what()) == "Cannot create file " + path;
      }
    }
    EXPECT_TRUE(raised);
    EXPECT_TRUE(Entries(folder.Path()).empty());
  }
}

// The bytes are on the disk before the file has its name, so that after a power cut the name never
// shows a file with part of them: the sync comes once every byte is written and before the name
// appears. A sync that fails (an I/O error, a disk pulled out) fails the write and leaves nothing.
TEST(NewFile, IsSyncedWholeBeforeItHasItsName) {
  for (NewFileWay way : kWays) {
    SCOPED_TRACE(WayName(way));
    TempFolder folder;
    const std::string path = folder.File("Screen0.bmp");
    const std::vector<uint8_t> bytes = Payload();
    std::vector<std::string> syncs;  // at each sync: the bytes in the file, and whether it is named
    const auto look = [&](int fd) {
      struct stat status {};
      const bool named = fs::exists(fs::symlink_status(path));
      syncs.push_back(std::to_string(::fstat(fd, &status) == 0 ? status.st_size : -1) +
                      (named ? " named" : " nameless"));
      return true;
    };
    ASSERT_TRUE(WriteNewFile(path, bytes, way, look));
    EXPECT_EQ(syncs, std::vector<std::string>{std::to_string(bytes.size()) + " nameless"});

    const std::string next = folder.File("Screen1.bmp");
    try {
      WriteNewFile(next, bytes, way, [](int) { return false; });
      ADD_FAILURE() << "no error";
    } catch (const FileCreateError& e) {
      EXPECT_EQ(std::string(e.what()), "Cannot create file " + next);
    }
    EXPECT_EQ(Entries(folder.Path()), std::vector<std::string>{"Screen0.bmp"});
  }
}

TEST(NewFile, AWriterKilledHalfWayLeavesNoFileOfTheName) {
  for (NewFileWay way : kWays) {
    SCOPED_TRACE(WayName(way));
    TempFolder folder;
    const std::string path = folder.File("Screen0.bmp");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The kernel ends the writer with SIGXFSZ at 100000 bytes, in the middle of its write.
      const rlimit noCore{0, 0};
      ::setrlimit(RLIMIT_CORE, &noCore);
      FileSizeLimit limit(100000, SIG_DFL);
      WriteNewFile(path, Payload(), way);
      ::_exit(limit.Ok() ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 2) GTEST_SKIP() << "cannot lower the limit";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "status " << status;

    EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
    // At most the hidden file, which takes no name's place.
    for (const std::string& name : Entries(folder.Path())) {
      EXPECT_EQ(way, NewFileWay::Hidden) << name;
      EXPECT_EQ(name.rfind(".Screen0.bmp.", 0), 0u) << name;
    }
    // The writer is gone: its hidden file goes at the next clearing, and the next write takes
    // the name.
    RemoveAbandonedParts(folder.Path(),
                         [](std::string_view name) { return name == "Screen0.bmp"; });
    EXPECT_TRUE(Entries(folder.Path()).empty());
    EXPECT_TRUE(WriteNewFile(path, Payload(), way));
    EXPECT_EQ(fs::file_size(path), Payload().size());
  }
}

TEST(NewFile, OnlyHiddenFilesOfWritersThatAreGoneAreRemoved) {
  TempFolder folder;
  const std::string gone = std::to_string(test::GonePid());
  const std::string running = std::to_string(::getpid());
  struct Entry {
    std::string Name;
    bool Stays;
  };
  const Entry entries[] = {
      {".Screen0.bmp." + gone + "-0.part", false},
      {".Screen12.bmp." + gone + "-3.part", false},
      {".Screen0.bmp." + running + "-0.part", true},  // its writer is still at work
      {".Other.bmp." + gone + "-0.part", true},       // not a name asked for
      {"Screen0.bmp." + gone + "-0.part", true},      // not hidden
      {".Screen0.bmp." + gone + "-0.partial", true},
      {".Screen0.bmp." + gone + ".part", true},
      {".Screen0.bmp." + gone + "-.part", true},
      {".Screen0.bmp.x" + gone + "-0.part", true},
      {".Screen0.bmp.0-0.part", true},  // pid 0 is no process's own
      {"Screen0.bmp", true},
  };
  for (const Entry& e : entries) std::ofstream(folder.File(e.Name)) << "part";
  // A folder of such a name is not a file the game wrote.
  const std::string folderNamedLikeAPart = ".Screen1.bmp." + gone + "-0.part";
  fs::create_directory(folder.File(folderNamedLikeAPart));

  RemoveAbandonedParts(folder.Path(), [](std::string_view name) {
    return name == "Screen0.bmp" || name == "Screen1.bmp" || name == "Screen12.bmp";
  });

  std::vector<std::string> expected = {folderNamedLikeAPart};
  for (const Entry& e : entries) {
    if (e.Stays) expected.push_back(e.Name);
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Entries(folder.Path()), expected);
  // A folder that cannot be read is no error.
  RemoveAbandonedParts(folder.File("missing"), [](std::string_view) { return true; });
}

}  // namespace
}  // namespace cirrolux
