#pragma once
// The class of the game's windows, by which the desktop matches them to the game's menu entry
// (window_class_posix.cpp, window_class_windows.cpp). Called before SDL's video starts.
namespace cirrolux {

void NameWindowClass(const char* applicationId);

}  // namespace cirrolux
