#pragma once
// The wave list "data.dxw" decoded to its sounds, with the checks the game makes of it. Needs no
// sound device: every sound device of the game loads its list through this.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/catalogue.h"
#include "platform/formats/wav.h"

namespace cirrolux {

// Decodes every item of a wave list's bytes, after its checksum and the number of items: the list
// must hold an item for every entry of `uses` (by default, every sound the game plays). Raises
// DataFileError naming the file: "<name>: damaged (its checksum does not match)", "<name>: holds
// 13 sounds; the game needs 14", "<name>: item 1: not a WAV file", ...
std::vector<PcmSound> DecodeWaveList(std::span<const uint8_t> bytes, const std::string& name,
                                     std::span<const WaveUse> uses = kWaveUses);

}  // namespace cirrolux
