#pragma once
// The game's music, composed in code: a cheerful tune in C major for eight channels (tune, its
// echo or harmony, arpeggio, two chord voices, bass, drums, hi-hats) at speed 6 and 125 BPM,
// 64-row patterns of four bars each. The last pattern leads back into the first, so it loops.
#include "tools/music/xm_writer.h"

namespace cirrolux::music {

xm::Module ComposeTune();

}  // namespace cirrolux::music
