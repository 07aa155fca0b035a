// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <functional>
#include <string_view>

namespace gibbetry {

// Flushes standard output at the end of a program. Returns 0 when everything written to it
// arrived; when anything was lost (a full disk, a closed or broken pipe, no standard output at
// all), says so through `tell` (which adds the program's prefix and escapes the message) and
// returns 1, the exit status for it.
int FinishStandardOutput(const std::function<void(std::string_view message)>& tell);

}  // namespace gibbetry
