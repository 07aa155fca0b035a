// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <string_view>

namespace gibbetry {

// Writes the whole of `bytes` to `fd`, going on after an interruption or a short write: 0 when
// all is written, else the errno of the failure. A write that takes no bytes at all would
// never end the loop; it is reported as ENOSPC, as a full disk is.
int WriteAll(int fd, std::string_view bytes) noexcept;

}  // namespace gibbetry
