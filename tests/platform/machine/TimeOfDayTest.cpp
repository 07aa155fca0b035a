// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/machine/TimeOfDay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>

namespace gibbetry {
namespace {

// Games started within the same second must draw different words: the computer's time of day
// tells fractions of a second, not whole seconds only.
TEST(TimeOfDay, TellsFractionsOfASecond) {
  constexpr std::uint64_t kNanosecondsPerSecond = 1'000'000'000;
  constexpr std::uint64_t kNanosecondsPerDay = 86'400 * kNanosecondsPerSecond;
  const std::uint64_t first = LocalTimeOfDay();
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  const std::uint64_t second = LocalTimeOfDay();
  EXPECT_LT(first, kNanosecondsPerDay);
  EXPECT_NE(first, second) << "two readings 2 ms apart";
  EXPECT_TRUE(first % kNanosecondsPerSecond != 0 || second % kNanosecondsPerSecond != 0) << first << ", " << second;
}

}  // namespace
}  // namespace gibbetry
