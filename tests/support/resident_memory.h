#pragma once
// The memory the process holds, for the tests that watch it for growth: the resident set, or in
// the browser's build (under node, where /proc is node's own) the bytes the module's allocator has
// handed out. A file per system: resident_memory_posix.cpp, _web.cpp, _windows.cpp.
namespace cirrolux::test {

long ResidentKilobytes();

}  // namespace cirrolux::test
