// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <string>
#include <string_view>

namespace gibbetry {

// The letters a to z turned into A to Z; every other byte is left as it is.
std::string UpperCaseLetters(std::string_view text);

// A typed answer, name or word as the game keeps it: upper-cased as above, then stripped of
// leading and trailing spaces (the space character only).
std::string NormaliseTyped(std::string_view text);

}  // namespace gibbetry
