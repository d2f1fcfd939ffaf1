#pragma once
// What the tests ask of the system, in a file per system.
#include <string>

namespace cirrolux::test {

// A new, empty folder under `base` (the system's temporary folder when empty); its path. Raises
// std::runtime_error.
std::string MakeTempFolder(const std::string& base = {});

// Sets `name` to `value` unless the environment has it already.
void SetEnvUnlessSet(const char* name, const char* value);

// Whether a file's or a folder's permission bits stop this test: not for the superuser, and not on
// Windows, whose read-only attribute neither stops reading a file nor creating files in a folder.
bool PermissionBitsStopUs();

}  // namespace cirrolux::test
