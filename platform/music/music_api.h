#pragma once
// The music library's interface: one C entry point that returns a table of functions. The game
// loads the library at start and checks the table's version before it uses anything else, so a
// library of another build is refused instead of being called with the wrong layout.
//
// Plain C types only: the library and the game need not share a compiler, a standard library or
// an allocator. Nothing here raises or prints; failures are returned as null or 0.
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define CIRROLUX_MUSIC_API_VERSION 1
#define CIRROLUX_MUSIC_ENTRY_POINT "cirrolux_music_api"

// Rates outside this range render nothing.
#define CIRROLUX_MUSIC_MIN_RATE 8000
#define CIRROLUX_MUSIC_MAX_RATE 192000

typedef struct CirroluxMusicModule CirroluxMusicModule;

// Receives the renderer's warnings and notes, one line at a time. Null: they are dropped.
typedef void (*CirroluxMusicLog)(void* user, const char* message);

// A C interface keeps C's names (docs/style.md).
// NOLINTBEGIN(readability-identifier-naming)
typedef struct CirroluxMusicApi {
  uint32_t version;  // CIRROLUX_MUSIC_API_VERSION

  // A module from the bytes of a module file (the bytes may be freed afterwards); null when the
  // bytes are not a module the renderer knows.
  CirroluxMusicModule* (*create)(const void* bytes, size_t size, CirroluxMusicLog log, void* user);

  // Renders up to `frames` frames of interleaved 16-bit stereo (left, right) at `rate` into
  // `out`; returns the frames written, fewer only at the end of the song (0 after it, and for a
  // rate out of range). Called on the audio thread, never at the same time as the others.
  size_t (*render)(CirroluxMusicModule* module, int32_t rate, size_t frames, int16_t* out);

  // How often the song repeats after its first pass: 0 plays it once, -1 loops for ever.
  void (*set_repeat)(CirroluxMusicModule* module, int32_t count);

  // Back to the start of the song, with every voice silent.
  void (*rewind)(CirroluxMusicModule* module);

  void (*destroy)(CirroluxMusicModule* module);
} CirroluxMusicApi;
// NOLINTEND(readability-identifier-naming)

// The entry point, named CIRROLUX_MUSIC_ENTRY_POINT.
typedef const CirroluxMusicApi* (*CirroluxMusicEntry)(void);

#ifdef __cplusplus
}
#endif
