#pragma once
// Screenshots: the picture on the display to the first free "Screen<n>.bmp", n = 0..255, in the
// current folder.
#include <string_view>

#include "platform/display.h"
#include "platform/screenshot_folder.h"
#include "platform/sound.h"

namespace cirrolux {

// Plays the screenshot sound, copies the display's back surface into a 24-bit Windows BMP file
// (bmp.h) and adds it to `folder` under the first name no entry of the current folder holds; the
// file appears whole or not at all, an existing file is never overwritten, and when all 256 names
// are taken nothing is written and nothing is said. A file that cannot be created raises
// FileCreateError ("Cannot create file Screen<n>.bmp") from the folder, to the caller.
void SaveScreen(const Display& display, WavePlayer& sound, ScreenshotFolder& folder);

// Whether `name` is one of the 256 screenshot names, "Screen0.bmp" to "Screen255.bmp".
bool IsScreenshotName(std::string_view name);

// Removes from the current folder the hidden part files of screenshots that a game killed while
// writing left behind (new_file.h); the game does so at its start and before each screenshot.
void RemoveAbandonedScreenshotParts();

}  // namespace cirrolux
