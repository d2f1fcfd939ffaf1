#pragma once
// The game's icon for the desktop: a bird in the crosshair against the morning sky over the green
// hills, on a rounded plate. The same drawing serves every size; the smallest leave out what
// would only blur.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace cirrolux::art {

// The sizes of the PNG icons, in pixels (square).
inline constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// The size of the icon the game's window shows (task bars, window switchers): one of kIconSizes,
// so that the window's icon is the very picture the desktop installs.
inline constexpr int kWindowIconSize = 64;

// The sizes in the Windows executable's icon: those Explorer and the task bar ask for.
inline constexpr int kExecutableIconSizes[] = {16, 24, 32, 48, 64, 256};

// The PNG bytes of the icon at one size; the same every time.
std::vector<uint8_t> IconPng(int size);

// A Windows icon file (.ico) holding the icon at these sizes, each as PNG bytes.
std::vector<uint8_t> IconFile(std::span<const int> sizes);

// Writes icon-<size>.png for every size, icon.svg, the scalable drawing, and icon.ico, the Windows
// executable's icon, into the folder.
void WriteIcons(const std::string& folder);

// The page's icon sizes: the tab's (32) and the two an installed page needs (192, 512).
inline constexpr int kPageIconSizes[] = {32, 192, 512};

// How many colours each of the page's icons keeps.
inline constexpr int kPageIconColours = 48;

// Writes the page's icons into the folder: icon-<size>.png for kPageIconSizes, and
// icon-maskable-512.png and apple-touch-icon.png (180 px), the drawing to every edge for home
// screens that cut their own shape.
void WritePageIcons(const std::string& folder);

}  // namespace cirrolux::art
