#pragma once
// The names under which items are extracted: the index first, so that the files sort in list
// order, then what the game uses the item for (platform/catalogue.h), so that a re-skinner finds
// the picture to edit.
#include <cstddef>
#include <string>

namespace cirrolux::pack {

std::string ImageFileName(size_t index);  // "12-near-target.png"; "30.png" past the catalogue
std::string WaveFileName(size_t index);   // "00-shot.wav"; "20.wav" past the catalogue

}  // namespace cirrolux::pack
