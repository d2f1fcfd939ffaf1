#pragma once
// What the game's mixer makes of sounds that meet: sound effects started over the music.
//
// SDL_mixer fills each buffer with the music hook's output (libopenmpt's 16-bit stereo render)
// and then adds every playing effect onto it, a mono effect the same on both channels, at the
// channel's volume (full: the game sets none), clamping each addition to 16 bits. A sample clips
// when one of these partial sums leaves the 16-bit range. The mixer's own output cannot show that
// (it is already clamped), nor can sounds be started on it at chosen frames, so the tests form
// the same sums here, in the mixer's order, from the very samples it would be given.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace cirrolux::test {

// A mono effect started at a frame of the mix.
struct Started {
  const std::vector<int16_t>* Samples;
  size_t At;
};

struct MixCheck {
  size_t Clipped = 0;  // samples of either channel where a partial sum left the 16-bit range
  int32_t Peak = 0;    // the largest magnitude of any partial sum
};

// Mixes the effects, in the order given, over the interleaved stereo music played from its frame
// `from` (going round to its start when it ends), at the given frames of the mix.
MixCheck MixOverMusic(const std::vector<int16_t>& music, size_t from,
                      const std::vector<Started>& effects, const std::vector<size_t>& frames);

// The effects alone, summed as the mixer sums them over silence: the largest magnitude of any
// partial sum at each frame. Only where it and the music's peak together pass full scale can the
// mix clip.
std::vector<int32_t> PartialSumPeaks(const std::vector<Started>& effects, size_t frames);

}  // namespace cirrolux::test
