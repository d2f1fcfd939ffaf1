// The game's files on Windows, where a rename does not replace, the C library opens files as text
// by default and paths reach the system through its wide calls: screenshots never replace an
// entry, the tools replace their file whole, binary bytes come back as written, and every call
// works in a folder whose name no code page holds.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/formats/settings_file.h"
#include "platform/formats/whole_file.h"
#include "platform/new_file.h"
#include "platform/utf8_path.h"
#include "tests/support/process.h"

namespace cirrolux {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// Every byte value, line ends and the old end-of-file mark among them: text mode would change them.
std::vector<uint8_t> Payload() {
  std::vector<uint8_t> bytes(70000);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7);
  bytes[0] = '\r';
  bytes[1] = '\n';
  bytes[2] = 0x1A;
  return bytes;
}

std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(PathOfUtf8(folder))) {
    names.push_back(Utf8Of(entry.path().filename()));
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string Read(const std::string& path) {
  std::ifstream in(PathOfUtf8(path), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A folder of the game somewhere a player may put it: letters of Czech and a character beyond the
// Basic Multilingual Plane.
std::string PlayersFolder(const TempFolder& temp) {
  const std::string folder = temp.File("Jiří Hry Cirrolux \xF0\x9F\x8E\xAF");
  fs::create_directory(PathOfUtf8(folder));
  return folder;
}

TEST(WindowsFiles, ANewFileIsWrittenWholeAndNeverReplacesAnEntry) {
  TempFolder temp;
  const std::string folder = PlayersFolder(temp);
  const std::string name = folder + "/Screen0.bmp";
  const std::vector<uint8_t> bytes = Payload();
  ASSERT_TRUE(WriteNewFile(name, bytes));
  EXPECT_TRUE(Read(name) == std::string(bytes.begin(), bytes.end()));
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"Screen0.bmp"});

  // A file or a folder of the name stays as it was, with nothing left beside it.
  fs::create_directory(PathOfUtf8(folder + "/Screen1.bmp"));
  for (const char* taken : {"Screen0.bmp", "Screen1.bmp"}) {
    SCOPED_TRACE(taken);
    EXPECT_FALSE(WriteNewFile(folder + "/" + taken, std::vector<uint8_t>{1, 2, 3}));
  }
  EXPECT_TRUE(Read(name) == std::string(bytes.begin(), bytes.end()));
  EXPECT_TRUE(fs::is_directory(PathOfUtf8(folder + "/Screen1.bmp")));
  EXPECT_EQ(Entries(folder), (std::vector<std::string>{"Screen0.bmp", "Screen1.bmp"}));
}

TEST(WindowsFiles, AWholeFileReplacesTheOldOneAndIsReadBackAsWritten) {
  TempFolder temp;
  const std::string folder = PlayersFolder(temp);
  const std::string path = folder + "/config.dat";
  WriteWholeFile(path, std::vector<uint8_t>{'o', 'l', 'd'});
  const std::vector<uint8_t> bytes = Payload();
  WriteWholeFile(path, bytes);
  EXPECT_EQ(ReadWholeFile(path), bytes);
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"config.dat"});

  // A folder is never written through, and stays.
  fs::create_directory(PathOfUtf8(folder + "/data.dxg"));
  try {
    WriteWholeFile(folder + "/data.dxg", bytes);
    ADD_FAILURE() << "written";
  } catch (const FileCreateError& error) {
    EXPECT_EQ(std::string(error.what()),
              "Cannot create file " + folder + "/data.dxg: not a regular file");
  }
  EXPECT_EQ(Entries(folder), (std::vector<std::string>{"config.dat", "data.dxg"}));
}

TEST(WindowsFiles, SettingsAreReadAsBytesAndAMissingFileIsNamedSo) {
  TempFolder temp;
  const std::string folder = PlayersFolder(temp);
  const std::vector<uint8_t> bytes = {'\r', '\n', 0x1A, 0, 0xFF, '\n', 7, 8};
  WriteWholeFile(folder + "/config.dat", bytes);
  const SettingsBytes read = ReadSettingsFile(folder + "/config.dat");
  EXPECT_TRUE(std::equal(read.begin(), read.end(), bytes.begin(), bytes.end()));
  try {
    ReadSettingsFile(folder + "/absent.dat");
    ADD_FAILURE() << "read";
  } catch (const InOutError& error) {
    EXPECT_STREQ(error.what(), "File not found");
  }
}

TEST(WindowsFiles, OnlyHiddenFilesOfWritersThatAreGoneAreRemoved) {
  TempFolder temp;
  const std::string folder = PlayersFolder(temp);
  // Windows' process ids are multiples of four, far below this one.
  const std::string gone = "999999996";
  const std::string running = std::to_string(::GetCurrentProcessId());
  const std::string removed = ".Screen0.bmp." + gone + "-0.part";
  const std::string kept = ".Screen0.bmp." + running + "-0.part";
  for (const std::string& name : {removed, kept}) {
    std::ofstream(PathOfUtf8(folder + "/" + name)) << "part";
  }
  RemoveAbandonedParts(folder, [](std::string_view name) { return name == "Screen0.bmp"; });
  EXPECT_EQ(Entries(folder), std::vector<std::string>{kept});
}

}  // namespace
}  // namespace cirrolux
