#pragma once
// Runs an asset tool the way the build does and hands back the file it wrote.
#include <cstdint>
#include <string>
#include <vector>

namespace cirrolux::test {

// Runs `tool` with the path of `fileName` in a fresh folder; fails the test if it does not succeed.
std::vector<uint8_t> RunAssetTool(const std::string& tool, const std::string& fileName);

}  // namespace cirrolux::test
