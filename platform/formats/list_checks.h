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
// and at most kMaxWavFrames at 44100 Hz in time (every sound is resampled to the device's rate).
// Raises DataFileError with the reason.
PcmSound DecodeSound(std::span<const uint8_t> wav);

// A list must hold every index the game uses: raises DataFileError "holds 25 pictures; the game
// needs 26" when `count` is below `needed`. `items` names them: "pictures", "sounds".
void CheckItemCount(size_t count, size_t needed, const char* items);

}  // namespace cirrolux
