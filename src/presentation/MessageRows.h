// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include "platform/ConsoleServices.h"

namespace gibbetry {

// Transient messages use text rows 16 and 17; the second holds the notice of a wait for another
// game's file lock.
inline constexpr int kMessageRow = 16;
inline constexpr int kNoticeRow = kMessageRow + 1;

// Blanks the first message row, or both when `rows` is 2, by printing spaces from row 16,
// column 1 without a line end.
void BlankMessageRows(ConsoleServices& console, int rows);

}  // namespace gibbetry
