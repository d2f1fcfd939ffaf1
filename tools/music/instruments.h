#pragma once
// The music's instruments: short synthesised samples, the tonal ones looped, each tuned so that a
// note plays at its own pitch. Soft voices that suit the storybook pictures: flute, plucked
// strings, soft keys and light drums.
#include <cstdint>
#include <vector>

#include "tools/music/xm_writer.h"

namespace cirrolux::music {

// Instrument numbers as the patterns name them.
enum Voice : uint8_t {
  KLead = 1,  // a breathy flute with a gentle vibrato, the tune
  KEcho,      // the same flute, panned aside, for echoes and harmonies of the tune
  KPluck,     // a plucked, harp-like string, for arpeggios
  KKeys,      // soft electric-piano keys, for off-beat chords
  KPad,       // a slow, chorused triangle, for held chords
  KBass,      // a plucked, round bass
  KKick,
  KSnare,
  KHat,  // closed hi-hat
  KOpenHat,
};
inline constexpr int kVoiceCount = KOpenHat;

// Instruments in the order of their numbers (kLead first).
std::vector<xm::Instrument> MakeInstruments();

}  // namespace cirrolux::music
