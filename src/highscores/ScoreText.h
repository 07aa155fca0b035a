// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>
#include <string_view>

namespace gibbetry {

// The numeric value of a score text as the table compares it: leading spaces are skipped, an
// optional sign is read, then the longest run of decimal digits; no digits count as 0. Runs of
// digits too long for the result are held at a value beyond every 16-bit score, so that the
// comparison with a score stays exact.
std::int32_t ScoreTextValue(std::string_view text);

}  // namespace gibbetry
