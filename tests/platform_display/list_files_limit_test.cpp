// A list file written over the one that is there, with a write that fails part-way: the process's
// file-size limit stands in for a full disk (Linux only).
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/formats/whole_file.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/process.h"

namespace cirrolux {
namespace {

// The pack and config tools write their files over the ones that are there. A write that fails
// part-way, as on a full disk, says which file could not be made and leaves the old file as it
// was, with nothing beside it; the next write that can be made replaces it.
TEST(ListFiles, AFailedWriteLeavesTheFileThatWasThere) {
  test::TempFolder folder;
  const std::string path = folder.File("data.dxg");
  folder.Write("data.dxg", "the list of yesterday");
  const std::vector<uint8_t> bytes(300000, 0x5A);
  std::string error = "no error";
  {
    test::FileSizeLimit limit(1000, SIG_IGN);  // writes fail with EFBIG at 1000 bytes
    if (!limit.Ok()) GTEST_SKIP() << "cannot lower the file-size limit";
    try {
      WriteWholeFile(path, bytes);
    } catch (const FileCreateError& e) {
      error = e.what();
    }
  }
  // The message names the file first; the system's reason may follow.
  EXPECT_EQ(error.rfind("Cannot create file " + path, 0), 0u) << error;
  EXPECT_EQ(test::ReadFile(path), "the list of yesterday");
  std::vector<std::string> entries;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    entries.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(entries, std::vector<std::string>{"data.dxg"});

  WriteWholeFile(path, bytes);
  EXPECT_EQ(std::filesystem::file_size(path), bytes.size());
}

}  // namespace
}  // namespace cirrolux
