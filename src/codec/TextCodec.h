// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <string>

namespace gibbetry {

// The game's own packing of the lines of both data files, in its two directions.
std::string PackText(const std::string& plain);
std::string UnpackText(const std::string& packed);

}  // namespace gibbetry
