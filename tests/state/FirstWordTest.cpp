// SPDX-License-Identifier: GPL-2.0-or-later
// The first word of a game, as the seed of its random source chooses it.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>

#include "TestFolder.h"
#include "state/RandomChoice.h"
#include "platform/frontends/headless/HeadlessRun.h"

namespace gibbetry {
namespace {

constexpr int kWords = 3;
constexpr int kSeeds = 1000;

// The entry of a three-word list that the first round of a game with this seed plays: the
// round's first draw after the seeding.
int FirstEntry(const testing_support::TestFolder& folder, std::uint32_t seed) {
  HeadlessOptions options;
  options.seed = seed;
  int entry = 0;
  RunHeadless(folder.Path(), options, [&](ConsoleServices& console, DeviceServices&) {
    console.SeedFromClock();
    entry = RandomEntry(console, kWords);
  });
  return entry;
}

class FirstWordTest : public testing::TestWithParam<std::uint32_t> {
 protected:
  testing_support::TestFolder folder_;
};

// Games started a second apart (consecutive seeds) must not play the same first word more often
// than chance, and every word must come about as often. Over n = 1000 seeds each word is a
// binomial count with p = 1/3: mean 333.3, standard deviation sqrt(n p (1 - p)) = 14.9; the 999
// pairs of neighbours agree with the same chance, and about the same spread. The bounds are five
// standard deviations (a chance below one in a million for a sound generator), so they never
// fail by bad luck; the seeds are fixed anyway.
TEST_P(FirstWordTest, ComesEvenlyAndIndependentlyOfTheNeighbouringSeed) {
  const double mean = kSeeds / 3.0;
  const double spread = 5 * std::sqrt(kSeeds * (1 / 3.0) * (2 / 3.0));
  std::array<int, kWords> counts{};
  int agreements = 0;
  int previous = 0;
  for (std::uint32_t seed = GetParam(); seed < GetParam() + kSeeds; ++seed) {
    const int entry = FirstEntry(folder_, seed);
    ASSERT_GE(entry, 1);
    ASSERT_LE(entry, kWords);
    ++counts[static_cast<std::size_t>(entry - 1)];
    if (entry == previous) ++agreements;
    previous = entry;
  }
  for (const int count : counts) EXPECT_NEAR(count, mean, spread) << "seeds from " << GetParam();
  EXPECT_LT(agreements, (kSeeds - 1) / 3.0 + spread) << "seeds from " << GetParam();
}

// From midnight, and from the middle of the day.
INSTANTIATE_TEST_SUITE_P(Seeds, FirstWordTest, testing::Values(0u, 40000u));

}  // namespace
}  // namespace gibbetry
