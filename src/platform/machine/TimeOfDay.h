// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>
#include <functional>

namespace gibbetry {

// The time of day in nanoseconds since midnight, which seeds the random source: games started
// even a fraction of a second apart get different seeds.
using TimeOfDayClock = std::function<std::uint64_t()>;

// The local time of day of the computer's own clock, as finely as the clock tells it.
std::uint64_t LocalTimeOfDay();

}  // namespace gibbetry
