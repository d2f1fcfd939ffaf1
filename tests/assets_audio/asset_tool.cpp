/*
 * Runs a tool with one file path inside a fresh temporary folder, expects it to exit with zero,
 * and returns the bytes then found at that path.
 */
#include "tests/assets_audio/asset_tool.h"

#include <gtest/gtest.h>

#include "platform/formats/whole_file.h"
#include "tests/support/process.h"

namespace cirrolux::test {

std::vector<uint8_t> RunAssetTool(const std::string& tool, const std::string& fileName) {
  TempFolder folder;
  const std::string path = folder.File(fileName);
  const ProcessResult result = RunProcess(tool, {path});
  EXPECT_EQ(result.ExitCode, 0) << result.Err;
  return ReadWholeFile(path);
}

}  // namespace cirrolux::test
