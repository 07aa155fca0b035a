#pragma once
#include <cstdint>

namespace gibbetry {

// The game's random source: a 24-bit linear congruential generator whose state,
// divided by 2^24, is the fraction. Small, fast and the same on every machine.
class RandomSource {
 public:
  void Seed(std::uint32_t seed) { state_ = (seed ^ kSeedMix) & kMask; }
  double NextFraction() {
    state_ = (state_ * kMultiplier + kIncrement) & kMask;
    return static_cast<double>(state_) / static_cast<double>(kMask + 1);
  }

 private:
  static constexpr std::uint64_t kMask = 0xFFFFFF;
  static constexpr std::uint64_t kMultiplier = 0xFD43FD;
  static constexpr std::uint64_t kIncrement = 0xC39EC3;
  static constexpr std::uint32_t kSeedMix = 0x50000;
  std::uint64_t state_ = kSeedMix;
};

}  // namespace gibbetry
