#pragma once
// The music's instruments: short synthesised samples, the tonal ones looped, each tuned so that a
// note plays at its own pitch.
#include <cstdint>
#include <vector>

#include "tools/music/xm_writer.h"

namespace cirrolux::music {

// Instrument numbers as the patterns name them.
enum Voice : uint8_t {
  kLead = 1,  // a soft pulse wave with a gentle vibrato, the tune
  kEcho,      // the same wave, panned aside, for echoes and harmonies of the tune
  kPluck,     // a plucked saw, for arpeggios
  kKeys,      // a short organ-like square, for off-beat chords
  kPad,       // a slow, chorused triangle, for held chords
  kBass,      // a round, punchy bass
  kKick,
  kSnare,
  kHat,  // closed hi-hat
  kOpenHat,
};
inline constexpr int kVoiceCount = kOpenHat;

// Instruments in the order of their numbers (kLead first).
std::vector<xm::Instrument> MakeInstruments();

}  // namespace cirrolux::music
