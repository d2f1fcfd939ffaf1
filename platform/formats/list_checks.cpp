#include "platform/formats/list_checks.h"

#include <cstdio>
#include <string>

#include "platform/errors.h"

namespace cirrolux {

namespace {

// Items are resampled to the device's rate, up to 192000 Hz: a long sound at a low rate would grow
// a hundredfold, so its length in time is bounded as well as in frames.
constexpr uint64_t kReferenceRate = 44100;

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

PcmSound DecodeSound(std::span<const uint8_t> wav) {
  PcmSound sound = ParseWav(wav);
  const uint64_t frames = sound.Samples.size() / sound.Channels;
  if (frames == 0) throw DataFileError("WAV has no samples");
  if (frames * kReferenceRate > uint64_t{kMaxWavFrames} * sound.SampleRate) {
    throw DataFileError("WAV too long");
  }
  return sound;
}

void CheckItemCount(size_t count, size_t needed, const char* items) {
  if (count >= needed) return;
  throw DataFileError("holds " + std::to_string(count) + " " + items + "; the game needs " +
                      std::to_string(needed));
}

}  // namespace cirrolux
