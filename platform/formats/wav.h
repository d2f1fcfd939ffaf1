#pragma once
// Plain RIFF WAVE files of PCM samples: the items of the wave list. Our own small reader, so that a
// damaged sound is refused with a clear reason instead of reaching the audio library.
#include <cstdint>
#include <span>
#include <vector>

namespace cirrolux {

inline constexpr uint32_t kMaxWavFrames = 16u << 20;  // about six minutes at 44100 Hz

struct PcmSound {
  uint32_t SampleRate = 44100;
  uint16_t Channels = 1;         // 1 or 2
  std::vector<int16_t> Samples;  // interleaved, 16-bit signed
};

// What a WAV file holds, read from its headers alone: everything needed to know its decoded size
// before decoding it.
struct WavShape {
  uint32_t SampleRate = 0;
  uint16_t Channels = 0;
  uint16_t Bits = 0;      // 8 or 16
  uint32_t Frames = 0;    // sample frames in the data chunk
  size_t DataOffset = 0;  // where the samples start in the file
};

// Checks the headers as ParseWav does and allocates nothing. Raises DataFileError likewise.
WavShape InspectWav(std::span<const uint8_t> bytes);

// Reads 8-bit unsigned or 16-bit signed PCM, mono or stereo, at 1000..384000 Hz. Raises
// DataFileError with a short reason for anything else or for damaged input.
PcmSound ParseWav(std::span<const uint8_t> bytes);

// Writes 16-bit PCM with a 44-byte header.
std::vector<uint8_t> WriteWav(const PcmSound& sound);

}  // namespace cirrolux
