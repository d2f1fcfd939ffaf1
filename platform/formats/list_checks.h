#pragma once
// What every item of a list must be for the game to draw or play it as meant. The pack tool makes
// these checks before it writes a list and the game makes them when it loads one, so that a list
// the tool accepts is one the game accepts, and a list the game refuses could not have been packed.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/catalogue.h"
#include "platform/formats/list_files.h"
#include "platform/formats/wav.h"

namespace cirrolux {

// What a whole list may hold, decoded, so that loading one is bounded in memory and time
// (docs/formats.md has the figures):
//  - the pictures of an image list, all together, at most 16 Mi pixels (ours use about 4 Mi);
//  - the sounds of a wave list, all together, at most two minutes long (ours are 15 s): each is
//    kept as 16-bit samples and once more resampled to the device's rate.
inline constexpr uint64_t kMaxListPixels = uint64_t{16} << 20;
inline constexpr uint64_t kMaxListSoundNs = 120'000'000'000;

// The length of `frames` sample frames at `rate` Hz, in nanoseconds.
uint64_t SoundNs(uint64_t frames, uint32_t rate);
// Raise DataFileError when the list's pictures or sounds, all together, pass the bounds above:
// "pictures of 17000000 pixels in all; a list holds at most 16777216", "sounds of 130.500 s in
// all; a list holds at most 120 s".
void CheckListPixels(uint64_t pixels);
void CheckListSoundTime(uint64_t ns);

// What the checks need to know of a decoded picture.
struct PictureFacts {
  int Width = 0;
  int Height = 0;
  bool KeyUsed = false;  // some pixel has the item's transparent colour, compared in 16 bits
};

// The pattern size fits within the picture; where `use` (what the game expects at the item's index;
// null past the catalogue) asks for a transparent colour, one is set and some pixel has it; where
// it asks for none, none is set. Raises DataFileError with the reason, which names neither the
// item nor the file.
void CheckPicture(const ImageListItem& item, const PictureFacts& picture, const ImageUse* use);

// A WAV item as the game plays it: plain PCM that ParseWav reads, at least one sample frame long
// and no longer than a whole list may be (kMaxListSoundNs). Raises DataFileError with the reason.
// CheckSound makes the same checks from the headers alone and returns the sound's length in
// nanoseconds, before anything is decoded.
uint64_t CheckSound(std::span<const uint8_t> wav);
PcmSound DecodeSound(std::span<const uint8_t> wav);

// A list must hold every index the game uses: raises DataFileError "holds 25 pictures; the game
// needs 26" when `count` is below `needed`. `items` names them: "pictures", "sounds".
void CheckItemCount(size_t count, size_t needed, const char* items);

}  // namespace cirrolux
