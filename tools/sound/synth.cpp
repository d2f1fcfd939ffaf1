/*
 * Sound-making pieces over double buffers: xorshift noise, a state-variable filter and a one-pole
 * smoother that each carry state from one per-frame call to the next, plus helpers that mix, fade
 * and normalise before ToPcm rounds to 16-bit mono.
 */
#include "tools/sound/synth.h"

#include <algorithm>
#include <cmath>

namespace cirrolux::synth {

size_t Frames(double seconds, int rate) { return static_cast<size_t>(std::lround(seconds * rate)); }

double Noise::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // Dividing the 32-bit state by 2^31 gives 0..2, so subtracting 1 lands in -1..1.
  return static_cast<double>(state_) / 2147483648.0 - 1.0;
}

double Noise::Between(double lo, double hi) { return lo + (hi - lo) * (Next() + 1.0) * 0.5; }

Filter::Out Filter::Process(double input, double cutoffHz, double q, int rate) {
  // Held below 0.45 of the rate, since tan grows without bound as the cutoff nears half the rate.
  const double limited = std::clamp(cutoffHz, 10.0, rate * 0.45);
  const double g = std::tan(kPi * limited / rate);
  const double k = 1.0 / q;
  const double a1 = 1.0 / (1.0 + g * (g + k));
  const double a2 = g * a1;
  const double a3 = g * a2;
  const double v3 = input - s2_;
  const double v1 = a1 * s1_ + a2 * v3;
  const double v2 = s2_ + a2 * s1_ + a3 * v3;
  s1_ = 2 * v1 - s1_;
  s2_ = 2 * v2 - s2_;
  return {v2, v1, input - k * v1 - v2};
}

double Smooth::Process(double input, double cutoffHz, int rate) {
  // At 1000 Hz and 44100 Hz the step covers about 0.133 of the gap to the input.
  const double a = 1.0 - std::exp(-2.0 * kPi * cutoffHz / rate);
  y_ += a * (input - y_);
  return y_;
}

void MixInto(Buffer& dst, const Buffer& src, size_t at, double gain) {
  if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0);
  for (size_t i = 0; i < src.size(); ++i) dst[at + i] += gain * src[i];
}

void Fade(Buffer& buffer, double fadeInSeconds, double fadeOutSeconds, int rate) {
  const size_t n = buffer.size();
  const size_t in = std::min(n, Frames(fadeInSeconds, rate));
  const size_t out = std::min(n, Frames(fadeOutSeconds, rate));
  // A 4-frame fade scales by 0, .25, .5, .75; a zero-length fade skips the loop, so it never
  // divides by zero.
  for (size_t i = 0; i < in; ++i) buffer[i] *= static_cast<double>(i) / static_cast<double>(in);
  for (size_t i = 0; i < out; ++i) {
    buffer[n - 1 - i] *= static_cast<double>(i) / static_cast<double>(out);
  }
}

void Normalize(Buffer& buffer, double peak) {
  double largest = 0;
  for (double v : buffer) largest = std::max(largest, std::abs(v));
  // A silent buffer is left as is rather than divided by zero.
  if (largest == 0) return;
  const double scale = peak / largest;
  for (double& v : buffer) v *= scale;
}

std::vector<int16_t> ToInt16(const Buffer& buffer) {
  std::vector<int16_t> out(buffer.size());
  for (size_t i = 0; i < buffer.size(); ++i) {
    // Clamping to ±32767 keeps the range symmetric: 1.2 gives 39320, which becomes 32767.
    out[i] = static_cast<int16_t>(std::clamp(std::lround(buffer[i] * 32767.0), -32767L, 32767L));
  }
  return out;
}

PcmSound ToPcm(const Buffer& buffer, int rate) {
  PcmSound sound;
  sound.SampleRate = static_cast<uint32_t>(rate);
  sound.Channels = 1;
  sound.Samples = ToInt16(buffer);
  return sound;
}

}  // namespace cirrolux::synth
