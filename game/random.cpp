/*
 * PCG32 keeps a 64-bit linear congruential state. Each output comes from the old state, xorshifted
 * and then rotated by its top five bits.
 */
#include "game/random.h"

namespace cirrolux {

namespace {
constexpr uint64_t kMultiplier = 6364136223846793005ULL;
constexpr uint64_t kIncrement = 1442695040888963407ULL;
}  // namespace

// Stepping from zero before and after adding the seed spreads nearby seeds apart.
void RandomGenerator::Seed(uint64_t seed) {
  state_ = 0;
  Next();
  state_ += seed;
  Next();
}

uint32_t RandomGenerator::Next() {
  const uint64_t old = state_;
  state_ = old * kMultiplier + kIncrement;
  const auto xorShifted = static_cast<uint32_t>(((old >> 18) ^ old) >> 27);
  const auto rotation = static_cast<uint32_t>(old >> 59);
  return (xorShifted >> rotation) | (xorShifted << ((32 - rotation) & 31));
}

uint32_t RandomGenerator::Random(uint32_t n) {
  if (n == 0) return 0;
  // Multiply-shift with rejection of the few low products that would bias the result.
  uint64_t product = static_cast<uint64_t>(Next()) * n;
  auto low = static_cast<uint32_t>(product);
  // The threshold is always below n, so the modulo is computed only when a rejection is possible.
  if (low < n) {
    // This is 2^32 mod n. For n = 3 it is 1, so only a low half of 0 is redrawn.
    const uint32_t threshold = (0u - n) % n;
    while (low < threshold) {
      product = static_cast<uint64_t>(Next()) * n;
      low = static_cast<uint32_t>(product);
    }
  }
  return static_cast<uint32_t>(product >> 32);
}

}  // namespace cirrolux
