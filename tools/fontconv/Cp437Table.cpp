// SPDX-License-Identifier: GPL-2.0-or-later
#include "Cp437Table.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace fontconv {
namespace {

struct Patch {
  int code = 0;    // the code page 437 position
  int source = 0;  // where the code page 850 font holds that glyph
};
constexpr std::array<Patch, 3> kFromCp850 = {{{155, 189}, {157, 190}, {175, 175}}};

void RequireCellFont(const PsfFont& font, const char* name) {
  if (font.width != 8 || font.height != kCellHeight)
    throw std::runtime_error(std::string(name) + " is " + std::to_string(font.width) + " x " +
                             std::to_string(font.height) + ", not 8 x 14");
  if (font.glyph_count < kCodeCount) throw std::runtime_error(std::string(name) + " has fewer than 256 glyphs");
}

void CopyGlyph(const PsfFont& font, int index, std::array<std::uint8_t, kCellHeight>& cell) {
  const auto rows = font.Glyph(index);
  std::copy(rows.begin(), rows.end(), cell.begin());
}

}  // namespace

GlyphTable ComposeCp437(const PsfFont& cp865, const PsfFont& cp850) {
  RequireCellFont(cp865, "the code page 865 font");
  RequireCellFont(cp850, "the code page 850 font");
  GlyphTable table{};
  for (int code = 0; code < kCodeCount; ++code) CopyGlyph(cp865, code, table[static_cast<std::size_t>(code)]);
  for (const Patch& patch : kFromCp850) CopyGlyph(cp850, patch.source, table[static_cast<std::size_t>(patch.code)]);
  return table;
}

std::string RenderHeader(const GlyphTable& table) {
  std::string out =
      "// Generated at build time by tools/fontconv from the console-data fonts; do not edit.\n"
      "#pragma once\n#include <array>\n#include <cstdint>\n\n"
      "namespace gibbetry::ega::generated {\n\n"
      "inline constexpr std::array<std::array<std::uint8_t, 14>, 256> kCp437Font = {{\n";
  for (int code = 0; code < kCodeCount; ++code) {
    out += "    {{";
    for (int row = 0; row < kCellHeight; ++row) {
      std::array<char, 8> hex{};
      std::snprintf(hex.data(), hex.size(), "0x%02x",
                    table[static_cast<std::size_t>(code)][static_cast<std::size_t>(row)]);
      out += hex.data();
      if (row + 1 < kCellHeight) out += ", ";
    }
    out += "}},  // " + std::to_string(code) + "\n";
  }
  out += "}};\n\n}  // namespace gibbetry::ega::generated\n";
  return out;
}

}  // namespace fontconv
