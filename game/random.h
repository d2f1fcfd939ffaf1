#pragma once
// The game's one pseudo-random generator (PCG32), reseeded from the time of day for every new
// scene. Random(n) draws uniformly from 0..n-1.
#include <cstdint>

namespace cirrolux {

class RandomGenerator {
 public:
  explicit RandomGenerator(uint64_t seed = 0) { Seed(seed); }

  void Seed(uint64_t seed);
  uint32_t Next();              // 32 uniform bits
  uint32_t Random(uint32_t n);  // uniform in 0..n-1; 0 when n is 0

 private:
  uint64_t state_ = 0;
};

}  // namespace cirrolux
