// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <string>

namespace gibbetry {

// The game's own packing of the lines of both data files, in its two directions.
std::string PackText(const std::string& plain);
std::string UnpackText(const std::string& packed);
// UnpackText on the text itself, without a copy: a word list's lines are unpacked where they
// were read. True when every character it gives is one of 32-127 other than "-" and ":", a text
// that WhyNotStorable (StorableText.h) finds storable without packing it again.
bool UnpackInPlace(std::string& text);

}  // namespace gibbetry
