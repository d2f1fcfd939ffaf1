/*
 * Holds the per-item and per-list bounds that both the packer and the loader apply, each raising
 * DataFileError with a reason that names neither the file nor the item, which is left to the
 * caller. CheckSound and the totals let a loader bound a whole list from WAV headers before
 * anything is decoded. CheckPicture works from facts the caller has already gathered from the
 * decoded picture.
 */
#include "platform/formats/list_checks.h"

#include <cstdio>
#include <string>

#include "platform/errors.h"

namespace cirrolux {

namespace {

// Masked to 24 bits, the text is at most six digits, which fits the 8-byte buffer with its
// terminator; 0x00FF00 gives "00FF00".
std::string Hex(uint32_t colour) {
  char text[8];
  std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(colour & 0xFFFFFFu));
  return text;
}

std::string Size(int width, int height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

}  // namespace

void CheckPicture(const ImageListItem& item, const PictureFacts& picture, const ImageUse* use) {
  // A pattern size of 0 means the whole picture, so it passes this test for any picture.
  if (item.PatternWidth > picture.Width || item.PatternHeight > picture.Height) {
    throw DataFileError("pattern " + Size(item.PatternWidth, item.PatternHeight) +
                        " is larger than the picture (" + Size(picture.Width, picture.Height) +
                        ")");
  }
  if (use == nullptr) return;
  const std::string what = std::string("the game draws this picture (") + use->Name + ") ";
  switch (use->Key) {
    case KeyColour::Required:
      if (!item.Transparent) {
        throw DataFileError(what + "with a transparent colour, and none is set");
      }
      // A colour no pixel has draws the whole cell as a box: most likely a mistyped colour.
      if (!picture.KeyUsed) {
        throw DataFileError("no pixel has the transparent colour " + Hex(item.TransparentColour));
      }
      break;
    case KeyColour::None:
      if (item.Transparent) {
        throw DataFileError(what + "without a transparent colour, and one is set");
      }
      break;
    case KeyColour::Any: break;
  }
}

uint64_t SoundNs(uint64_t frames, uint32_t rate) {
  // A rate of 0 yields 0 rather than a division by zero; from CheckSound, frames are at most
  // kMaxWavFrames (2^24), so the product stays below 2^54. Example: 22050 frames at 44100 Hz give
  // 500000000 ns.
  return rate == 0 ? 0 : frames * 1'000'000'000u / rate;
}

void CheckListPixels(uint64_t pixels) {
  if (pixels <= kMaxListPixels) return;
  throw DataFileError("pictures of " + std::to_string(pixels) +
                      " pixels in all; a list holds at most " + std::to_string(kMaxListPixels));
}

// Items are resampled to the device's rate, up to 192000 Hz: a long sound at a low rate would grow
// a hundredfold, so sounds are bounded by their length in time, not by their bytes.
void CheckListSoundTime(uint64_t ns) {
  if (ns <= kMaxListSoundNs) return;
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.3f", static_cast<double>(ns) / 1e9);
  throw DataFileError(std::string("sounds of ") + seconds + " s in all; a list holds at most " +
                      std::to_string(kMaxListSoundNs / 1'000'000'000u) + " s");
}

uint64_t CheckSound(std::span<const uint8_t> wav) {
  const WavShape shape = InspectWav(wav);
  if (shape.Frames == 0) throw DataFileError("WAV has no samples");
  const uint64_t ns = SoundNs(shape.Frames, shape.SampleRate);
  if (ns > kMaxListSoundNs) throw DataFileError("WAV too long");
  return ns;
}

PcmSound DecodeSound(std::span<const uint8_t> wav) {
  // The header check runs first, so a sound that is too long is refused before ParseWav allocates
  // its samples; ParseWav then reads the headers again.
  CheckSound(wav);
  return ParseWav(wav);
}

void CheckItemCount(size_t count, size_t needed, const char* items) {
  if (count >= needed) return;
  throw DataFileError("holds " + std::to_string(count) + " " + items + "; the game needs " +
                      std::to_string(needed));
}

}  // namespace cirrolux
