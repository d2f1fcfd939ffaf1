#pragma once
// The whole picture set of the game: the 26 items of the image list in catalogue order, and the
// splash picture shown while they load.
#include <string>
#include <vector>

#include "tools/art/fonts.h"
#include "tools/art/picture.h"

namespace cirrolux::art {

struct Art {
  std::vector<Picture> Items;
  Picture Splash;  // 300 x 200, opaque
};

// Raises std::runtime_error when a picture cannot be made or breaks its transparent colour.
Art MakeArt(const Fonts& fonts);

// A short name of each item, for messages and the contact sheet.
std::string ItemName(int index);

// Where the title picture leaves the scroller visible.
inline constexpr int kWindowLeft = 370, kWindowTop = 262, kWindowRight = 770, kWindowBottom = 564;
inline constexpr int kScrollerX = 356, kScrollerWidth = 428;
// The scroller is drawn from y 423 - offset with offset 0..466: its rows seen through the window
// run up to kWindowBottom - 423 + 466.
inline constexpr int kScrollerHeight = kWindowBottom - 423 + 466 + 1;

}  // namespace cirrolux::art
