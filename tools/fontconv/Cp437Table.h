// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "PsfFont.h"

namespace fontconv {

inline constexpr int kCellHeight = 14;
inline constexpr int kCodeCount = 256;
using GlyphTable = std::array<std::array<std::uint8_t, kCellHeight>, kCodeCount>;

// Code page 437 in 8 x 14 cells: the first 256 glyphs of the Nordic code page 865 font, which
// differs from 437 only in three places, with those three taken from the code page 850 font
// (cent at 155, yen at 157, the double angle quote at 175). Throws std::runtime_error when a
// font is not 8 x 14 or holds too few glyphs.
GlyphTable ComposeCp437(const PsfFont& cp865, const PsfFont& cp850);

// The table as a C++ header defining gibbetry::ega::generated::kCp437Font.
std::string RenderHeader(const GlyphTable& table);

}  // namespace fontconv
