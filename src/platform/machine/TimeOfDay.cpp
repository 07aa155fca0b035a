// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/machine/TimeOfDay.h"

#include <ctime>

namespace gibbetry {

namespace {
constexpr std::uint64_t kNanosecondsPerSecond = 1'000'000'000;
}  // namespace

// Only the hour, minute and second come from local time; the nanoseconds are added unchanged. At
// 01:02:03.5 the result is 3723 * 1,000,000,000 + 500,000,000 = 3,723,500,000,000.
std::uint64_t LocalTimeOfDay() {
  std::timespec now{};
  std::timespec_get(&now, TIME_UTC);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  const auto seconds = static_cast<std::uint64_t>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
  return seconds * kNanosecondsPerSecond + static_cast<std::uint64_t>(now.tv_nsec);
}

}  // namespace gibbetry
