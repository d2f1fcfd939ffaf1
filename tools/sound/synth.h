#pragma once
// Small building blocks for synthesising the game's sounds and the music's instruments: a
// fixed-seed noise source, filters, and buffer helpers. Everything is deterministic: the same calls
// give the same samples.
#include <cstdint>
#include <vector>

#include "platform/formats/wav.h"

namespace cirrolux::synth {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr int kRate = 44100;

using Buffer = std::vector<double>;  // mono, nominally -1..1

// Number of frames in the given number of seconds at the given rate.
size_t Frames(double seconds, int rate = kRate);

// White noise, uniform in -1..1, from a 32-bit xorshift generator.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}
  double Next();
  // Uniform in lo..hi, for small random variations of a sound.
  double Between(double lo, double hi);

 private:
  uint32_t state_;
};

// A state-variable filter (trapezoidal integration): stable while its cutoff moves every frame.
class Filter {
 public:
  struct Out {
    double Low, Band, High;
  };
  // q around 0.7 is flat; higher rings at the cutoff.
  Out Process(double input, double cutoffHz, double q, int rate = kRate);

 private:
  double s1_ = 0, s2_ = 0;
};

// A one-pole low-pass, for gentle smoothing.
class Smooth {
 public:
  double Process(double input, double cutoffHz, int rate = kRate);

 private:
  double y_ = 0;
};

// Adds src into dst starting at frame `at`, scaled by gain; dst grows when needed.
void MixInto(Buffer& dst, const Buffer& src, size_t at, double gain = 1.0);

// Linear fades over the first and last frames so that the sound starts and ends at zero.
void Fade(Buffer& buffer, double fadeInSeconds, double fadeOutSeconds, int rate = kRate);

// Scales the buffer so that its largest magnitude is `peak` (0..1).
void Normalize(Buffer& buffer, double peak);

// Rounds to 16-bit samples, clamped to the 16-bit range.
std::vector<int16_t> ToInt16(const Buffer& buffer);

PcmSound ToPcm(const Buffer& buffer, int rate = kRate);

}  // namespace cirrolux::synth
