// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <string>

namespace gibbetry {

// Why a text (a word or a name) would not read back exactly from a packed line of the game's
// files, in a few words for the player; empty when it would.
std::string WhyNotStorable(const std::string& text);

}  // namespace gibbetry
