/*
 * Reads RIFF WAVE headers and samples, and writes 16-bit PCM files. InspectWav walks the chunks
 * after the 12-byte RIFF header until it finds the data chunk, checking the format chunk on the
 * way. ParseWav takes every bound from InspectWav and only then converts the samples. WriteWav
 * emits the fixed 44-byte header followed by little-endian samples.
 */
#include "platform/formats/wav.h"

#include <cstring>
#include <string>

#include "platform/errors.h"

namespace cirrolux {

namespace {

uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
// Byte by byte like the numbers: at -O3, gcc 12 takes a range insert into the reserved vector for
// a write past its end (a false stringop-overflow).
void PutTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

WavShape InspectWav(std::span<const uint8_t> bytes) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    throw DataFileError("not a WAV file");
  }
  WavShape shape;
  size_t pos = 12;
  while (bytes.size() - pos >= 8) {
    const uint8_t* chunk = bytes.data() + pos;
    const uint32_t size = U32(chunk + 4);
    // Compared with what remains after the 8-byte chunk header, rather than added to pos, so a
    // huge size cannot wrap.
    if (size > bytes.size() - pos - 8) throw DataFileError("truncated WAV chunk");
    const uint8_t* body = chunk + 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16) throw DataFileError("short WAV format chunk");
      const uint16_t tag = U16(body);
      shape.Channels = U16(body + 2);
      shape.SampleRate = U32(body + 4);
      shape.Bits = U16(body + 14);
      if (tag != 1) throw DataFileError("WAV is not plain PCM");
      if (shape.Channels != 1 && shape.Channels != 2) {
        throw DataFileError("WAV must be mono or stereo");
      }
      if (shape.Bits != 8 && shape.Bits != 16) {
        throw DataFileError("WAV must have 8 or 16 bits a sample");
      }
      if (shape.SampleRate < 1000 || shape.SampleRate > 384000) {
        throw DataFileError("WAV sample rate out of range");
      }
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (shape.Channels == 0) throw DataFileError("WAV data before its format");
      // The format checks make the divisor 1, 2 or 4, and a partial last frame is dropped: 1001
      // bytes of stereo 16-bit give 250 frames.
      shape.Frames = size / (shape.Channels * (shape.Bits / 8u));
      if (shape.Frames > kMaxWavFrames) throw DataFileError("WAV too long");
      shape.DataOffset = pos + 8;
      // Returns at the first data chunk; chunks after it are never examined.
      return shape;
    }
    pos += 8 + size + (size & 1u);  // chunks are padded to even sizes
    // Padding can step one byte past the end; the loop then stops and reports that there is no
    // data.
    if (pos > bytes.size()) break;
  }
  throw DataFileError("WAV has no data");
}

PcmSound ParseWav(std::span<const uint8_t> bytes) {
  const WavShape shape = InspectWav(bytes);
  const uint8_t* body = bytes.data() + shape.DataOffset;
  PcmSound sound;
  sound.SampleRate = shape.SampleRate;
  sound.Channels = shape.Channels;
  sound.Samples.resize(static_cast<size_t>(shape.Frames) * shape.Channels);
  for (size_t i = 0; i < sound.Samples.size(); ++i) {
    // 8-bit samples are unsigned around 128: 0 becomes -32768, 128 becomes 0, and 255 becomes
    // 32512.
    sound.Samples[i] = shape.Bits == 16 ? static_cast<int16_t>(U16(body + 2 * i))
                                        : static_cast<int16_t>((body[i] - 128) * 256);
  }
  return sound;
}

std::vector<uint8_t> WriteWav(const PcmSound& sound) {
  const uint32_t dataBytes = static_cast<uint32_t>(sound.Samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size is the file size less its first 8 bytes: 36 more header bytes plus the samples.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);
  Put16(out, sound.Channels);
  Put32(out, sound.SampleRate);
  // Byte rate and block align for 16 bits a sample: stereo at 44100 Hz gives 176400 and 4.
  Put32(out, sound.SampleRate * sound.Channels * 2u);
  Put16(out, static_cast<uint16_t>(sound.Channels * 2));
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, dataBytes);
  for (int16_t s : sound.Samples) Put16(out, static_cast<uint16_t>(s));
  return out;
}

}  // namespace cirrolux
