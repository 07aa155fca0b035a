// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace gibbetry::terminal {

// How many colours the terminal can show: 24-bit colour, the 256-colour palette, or the 16
// colours that every colour terminal has.
enum class ColourMode { kTrueColour, kPalette256, kPalette16 };

// Chooses the colour mode from the COLORTERM and TERM variables (empty when unset).
ColourMode DetectColourMode(std::string_view colorterm, std::string_view term);

// The SGR parameters that set the foreground or the background to the colour 0xRRGGBB in the
// mode, such as "38;2;255;85;85", "48;5;203" or "91".
std::string ColourParameters(ColourMode mode, std::uint32_t rgb, bool foreground);

}  // namespace gibbetry::terminal
