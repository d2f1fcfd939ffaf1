#pragma once
// From a painted canvas to a picture for the image list. The game's colour keying is binary, so a
// soft edge cannot stay soft by itself: each partly covered pixel is blended over the colour that
// will usually be behind it (the backdrop) and kept if it is covered enough, else it becomes the
// key. Colours are then quantised to the 16-bit surface with an ordered dither, so gradients do not
// band and the game shows exactly these colours.
#include <string>

#include "platform/formats/list_files.h"
#include "tools/art/colour.h"
#include "tools/art/picture.h"

namespace cirrolux::art {

// The colour of the 565 surface nearest to c at pixel (x, y), dithered with a 4 x 4 ordered
// matrix (100-px tiles keep their seams because 100 is a multiple of 4). A colour that is already
// a 565 colour is returned unchanged, so finished pictures can be drawn on and finished again.
uint32_t Quantise(Rgb c, int x, int y);

// A backdrop of the given size filled by rows: row r gets colour(top + r).
template <typename RowColour>
Picture RowBackdrop(int width, int height, int top, RowColour colour) {
  Picture p(width, height, 0);
  for (int y = 0; y < height; ++y) {
    const uint32_t c = Pack(colour(top + y));
    for (int x = 0; x < width; ++x) p.At(x, y) = c;
  }
  return p;
}

// Pixels with coverage >= threshold become opaque; threshold 0 makes every pixel opaque.
// Raises std::runtime_error naming the item when an opaque pixel equals the key in 16 bits.
Picture Finish(const Canvas& canvas, const Picture& backdrop, double threshold,
               const std::string& name, uint32_t key = kMagenta);

// Raises std::runtime_error when an opaque pixel of the picture equals its key in 16 bits.
void CheckKey(const Picture& picture, const std::string& name);

// The picture as an item of the image list, without its PNG.
ImageListItem ListItemOf(const Picture& picture);

// Makes of picture `index` the checks the game makes when it loads the list (pattern size, a
// transparent colour where the game draws with one and none where it draws without), so that the
// art tool never writes a list the game would refuse. Raises std::runtime_error naming the item.
void CheckAsTheGameDoes(const Picture& picture, int index);

}  // namespace cirrolux::art
