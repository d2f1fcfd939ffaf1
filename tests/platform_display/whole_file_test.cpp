// Whole files as the game and the tools read and write them: a file too large for any list is
// refused from its size alone, and a file is only ever replaced by a rename of a complete copy,
// never written through a link or onto a device or a folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/formats/whole_file.h"
#include "tests/support/process.h"

namespace cirrolux {
namespace {

namespace fs = std::filesystem;

std::set<std::string> Entries(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// A file of that size holding no data: made at once, whatever its size.
void MakeSparse(const std::string& path, off_t size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, size), 0);
  ::close(fd);
}

std::string RefusalOf(const std::string& path) {
  try {
    ReadWholeFile(path);
  } catch (const DataFileError& error) {
    return error.what();
  }
  return "(read)";
}

TEST(ReadWholeFile, AFileLargerThanAnyListIsRefusedFromItsSizeNamingIt) {
  const test::TempFolder folder;
  const struct {
    const char* Name;
    off_t Size;
  } cases[] = {{"two-gib.dxg", off_t{2} << 30},
               {"ten-gib.dxw", off_t{10} << 30},
               {"one-byte-over.dxg", static_cast<off_t>(kMaxWholeFileBytes) + 1}};
  for (const auto& c : cases) {
    const std::string path = folder.File(c.Name);
    MakeSparse(path, c.Size);
    // Reading even the smallest of these whole would take over 64 MiB.
    EXPECT_EQ(RefusalOf(path),
              path + ": file too large (" + std::to_string(c.Size) + " bytes; at most 67108864)");
    fs::remove(path);
  }
  // A device tells no size; it is read up to the limit and no further.
  EXPECT_EQ(RefusalOf("/dev/zero"), "/dev/zero: file too large (over 67108864 bytes)");
}

TEST(ReadWholeFile, AFileAtTheLimitIsReadWhole) {
  const test::TempFolder folder;
  const std::string path = folder.File("limit.dxg");
  MakeSparse(path, static_cast<off_t>(kMaxWholeFileBytes));
  EXPECT_EQ(ReadWholeFile(path).size(), kMaxWholeFileBytes);
}

TEST(WriteWholeFile, RefusesEveryTargetButARegularFileOrNoneAndLeavesItAsItWas) {
  const test::TempFolder folder;
  folder.Write("elsewhere.dat", "old values");
  const struct {
    const char* Name;
    void (*Make)(const std::string& path, const std::string& elsewhere);
  } cases[] = {
      {"link", [](const std::string& p, const std::string& e) { fs::create_symlink(e, p); }},
      {"dangling link",
       [](const std::string& p, const std::string& e) { fs::create_symlink(e + ".none", p); }},
      {"folder", [](const std::string& p, const std::string&) { fs::create_directory(p); }},
      {"pipe",
       [](const std::string& p, const std::string&) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string path = folder.File(std::string(c.Name) + ".dat");
    c.Make(path, folder.File("elsewhere.dat"));
    const auto typeBefore = fs::symlink_status(path).type();
    const std::set<std::string> before = Entries(folder.Path());
    try {
      WriteWholeFile(path, Bytes("new values"));
      ADD_FAILURE() << "written";
    } catch (const FileCreateError& error) {
      EXPECT_EQ(std::string(error.what()), "Cannot create file " + path + ": not a regular file");
    }
    EXPECT_EQ(fs::symlink_status(path).type(), typeBefore);
    EXPECT_EQ(Entries(folder.Path()), before);  // nothing new, nothing gone
    EXPECT_EQ(test::ReadFile(folder.File("elsewhere.dat")), "old values");
    EXPECT_FALSE(fs::exists(folder.File("elsewhere.dat.none")));
  }
}

TEST(WriteWholeFile, AReplacedFileKeepsItsPermissionsAndANewOneGetsTheUsualOnes) {
  const test::TempFolder folder;
  const std::string kept = folder.File("kept.dat");
  folder.Write("kept.dat", "old");
  fs::permissions(kept, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  WriteWholeFile(kept, Bytes("new"));
  EXPECT_EQ(test::ReadFile(kept), "new");
  EXPECT_EQ(fs::status(kept).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  const mode_t mask = ::umask(0027);
  const std::string made = folder.File("made.dat");
  WriteWholeFile(made, Bytes("new"));
  ::umask(mask);
  EXPECT_EQ(static_cast<unsigned>(fs::status(made).permissions()), 0640u);
  EXPECT_EQ(Entries(folder.Path()), (std::set<std::string>{"kept.dat", "made.dat"}));
}

// The write fails half way (the file size limit of the process, as a full disk would): the old
// file stays whole and the partial copy goes. Run in a child, which alone gets the limit.
TEST(WriteWholeFile, AFailedWriteLeavesTheOldFileAndNoPartialCopy) {
  const test::TempFolder folder;
  const std::string path = folder.File("config.dat");
  folder.Write("config.dat", "old values");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG instead of ending the child
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    int code = 1;
    try {
      WriteWholeFile(path, std::vector<uint8_t>(100000, 7));
    } catch (const FileCreateError& error) {
      code = std::string(error.what()) == "Cannot create file " + path + ": File too large" ? 0 : 2;
    }
    ::_exit(code);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: written; 2: another error";
  EXPECT_EQ(test::ReadFile(path), "old values");
  EXPECT_EQ(Entries(folder.Path()), std::set<std::string>{"config.dat"});
}

}  // namespace
}  // namespace cirrolux
