#pragma once
#include <cstdint>
#include <functional>

namespace gibbetry {

// The time of day in whole seconds since midnight, which seeds the random source.
using TimeOfDayClock = std::function<std::uint32_t()>;

// The local time of day of the computer's own clock.
std::uint32_t LocalTimeOfDay();

}  // namespace gibbetry
