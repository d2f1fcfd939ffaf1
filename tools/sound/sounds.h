#pragma once
// The game's sound effects, synthesised: 16-bit mono at 44100 Hz, each starting and ending at zero.
#include <vector>

#include "platform/formats/wav.h"

namespace cirrolux::sounds {

// All sounds of the wave list, in the order of the catalogue's wave indices.
std::vector<PcmSound> MakeGameSounds();

}  // namespace cirrolux::sounds
