// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <string_view>

namespace gibbetry {

// The question after the high-score table, answered by Y or N alone.
inline constexpr std::string_view kPlayAgainPrompt = "Press [Y] to play again, [N] to quit... ";

}  // namespace gibbetry
