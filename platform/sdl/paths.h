#pragma once
#include <string>

namespace cirrolux {

// The folder of the running executable, ending in a path separator (empty when unknown).
std::string ExecutableFolder();

}  // namespace cirrolux
