// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <string_view>

namespace gibbetry {

// The text codec's table: 319 characters whose pairs at odd positions (1, 3, ... 317, counted
// from 1) are the 159 groups that pack into one byte each. The last character stands alone.
inline constexpr int kGroupTableLength = 319;
inline constexpr int kGroupCount = 159;

std::string_view GroupTable();

}  // namespace gibbetry
