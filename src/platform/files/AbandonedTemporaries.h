// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <string_view>

namespace gibbetry {

// Removes the hidden temporaries of `name` in the open folder that a killed writer left behind.
// A temporary is abandoned when the process named in it is gone and no one holds its lock (a
// writer locks its temporary from its making to its rename, which also covers a writer on
// another machine sharing the folder). Anything else, and any temporary that cannot be looked
// at, is left alone: this is housekeeping, and never stops the save that does it.
void RemoveAbandonedTemporaries(int folder_fd, std::string_view name) noexcept;

}  // namespace gibbetry
