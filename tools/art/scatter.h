#pragma once
// The scatter of leaves, stars and tufts comes from this small generator with a fixed seed per
// picture, so the same source always draws the same picture.
#include <cstdint>

namespace cirrolux::art {

class Scatter {
 public:
  explicit Scatter(uint64_t seed) : state_(seed) {}
  // SplitMix64: small, fast and well mixed.
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [lo, hi).
  double Between(double lo, double hi) { return lo + (hi - lo) * double(Next() >> 11) * 0x1.0p-53; }

 private:
  uint64_t state_;
};

}  // namespace cirrolux::art
