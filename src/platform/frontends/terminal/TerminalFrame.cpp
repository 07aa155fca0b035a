// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/frontends/terminal/TerminalFrame.h"

#include <algorithm>

#include "platform/ega/Font.h"
#include "platform/ega/Palette.h"
#include "platform/text/Cp437.h"
#include "platform/text/TextScreen.h"

namespace gibbetry::terminal {

namespace {
// A terminal with room for more than this gets wider margins, not a larger picture.
constexpr int kMaxScale = 2;
}  // namespace

std::optional<FrameLayout> ChooseLayout(int terminal_columns, int terminal_rows) {
  // Whole divisions, so the tighter direction decides: 200 x 60 gives min(2, 2, 2) = 2 with
  // margins of 20 columns and 5 rows, while 79 columns give 0 and so no layout.
  const int scale = std::min({terminal_columns / kTextColumns, terminal_rows / kTextRows, kMaxScale});
  if (scale < 1) return std::nullopt;
  return FrameLayout{scale, (terminal_columns - kTextColumns * scale) / 2, (terminal_rows - kTextRows * scale) / 2};
}

TerminalFrame ComposeFrame(const ScreenView& view, int scale, BlockStyle style) {
  TerminalFrame frame(kTextColumns * scale, kTextRows * scale);
  for (int row = 1; row <= kTextRows; ++row) {
    for (int column = 1; column <= kTextColumns; ++column) {
      const int first_column = (column - 1) * scale, first_row = (row - 1) * scale;
      if (const std::optional<TextColours> text = view.text.Shown(row, column)) {
        const std::uint32_t background = view.palette.Rgb(text->background);
        // The whole block is blanked in the background colour first; the character then overwrites
        // its top left cell, so this order matters.
        for (int dy = 0; dy < scale; ++dy)
          for (int dx = 0; dx < scale; ++dx)
            frame.At(first_column + dx, first_row + dy) = TerminalCell{U' ', background, background};
        frame.At(first_column, first_row) = TerminalCell{Cp437ToUnicode(view.text.Cell(row, column).code),
                                                         view.palette.Rgb(text->foreground), background};
        continue;
      }
      for (int dy = 0; dy < scale; ++dy) {
        for (int dx = 0; dx < scale; ++dx) {
          const int left = (column - 1) * ega::kGlyphWidth, top = (row - 1) * ega::kGlyphHeight;
          // Multiplying before dividing makes each rectangle end where the next begins, even if
          // the scale does not divide the glyph size: 7 pixels at scale 2 would split into 0 to 3
          // and 3 to 7.
          const PixelRect rect{left + dx * ega::kGlyphWidth / scale, top + dy * ega::kGlyphHeight / scale,
                               left + (dx + 1) * ega::kGlyphWidth / scale, top + (dy + 1) * ega::kGlyphHeight / scale};
          const BlockCell block = SampleBlocks(view.pixels, rect, style);
          frame.At(first_column + dx, first_row + dy) =
              TerminalCell{block.glyph, view.palette.Rgb(block.foreground), view.palette.Rgb(block.background)};
        }
      }
    }
  }
  // The typing cursor counts from 1 and frame cells from 0: column 3 at scale 2 is cell 4. Without
  // one the frame keeps no cursor.
  if (view.cursor) frame.SetCursor(FrameCell{(view.cursor->column - 1) * scale, (view.cursor->row - 1) * scale});
  return frame;
}

std::string ShownText(const ScreenView& view) {
  std::string text;
  std::size_t kept = 0;  // the length of the text up to its last row with a character
  for (int row = 1; row <= kTextRows; ++row) {
    std::string line;
    int blanks = 0;
    for (int column = 1; column <= kTextColumns; ++column) {
      if (!view.text.Shown(row, column)) {
        ++blanks;
        continue;
      }
      // Blanks are written only once a shown character follows them, so those at the end of a row
      // never reach the text.
      line.append(static_cast<std::size_t>(blanks), ' ');
      blanks = 0;
      AppendUtf8(line, Cp437ToUnicode(view.text.Cell(row, column).code));
    }
    text += line + '\n';
    if (!line.empty()) kept = text.size();
  }
  // Cuts the empty rows after the last one with text; empty rows between stay as bare line feeds,
  // and a screen showing no characters gives an empty string.
  text.resize(kept);
  return text;
}

}  // namespace gibbetry::terminal
