// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>
#include <random>

namespace gibbetry {

// The game's random source: the standard library's 64-bit Mersenne Twister, seeded through
// std::seed_seq, which spreads even neighbouring seeds over the whole state, so that games
// seeded a moment apart play unrelated words. Both are defined to the bit by the C++ standard,
// so a seed plays the same game with every compiler and library, in the browser too.
class RandomSource {
 public:
  RandomSource() { Seed(0); }
  void Seed(std::uint64_t seed) {
    std::seed_seq sequence{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32)};
    engine_.seed(sequence);
  }
  // Uniform in [0, 1): the top 53 bits of a draw, as many as a double holds, so never 1.0.
  double NextFraction() { return static_cast<double>(engine_() >> kDroppedBits) * kFractionUnit; }

 private:
  static constexpr int kDroppedBits = 64 - 53;
  static constexpr double kFractionUnit = 0x1.0p-53;
  std::mt19937_64 engine_;
};

}  // namespace gibbetry
