// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/frontends/terminal/BlockGraphics.h"
#include "platform/machine/FrontEnd.h"

namespace gibbetry::terminal {

// What one terminal cell shows: a character in two colours (0xRRGGBB).
struct TerminalCell {
  char32_t glyph = U' ';
  std::uint32_t foreground_rgb = 0;
  std::uint32_t background_rgb = 0;
  friend bool operator==(const TerminalCell&, const TerminalCell&) = default;
};

// A terminal cell of a frame; column and row count from 0.
struct FrameCell {
  int column = 0;
  int row = 0;
  friend bool operator==(const FrameCell&, const FrameCell&) = default;
};

// The screen as terminal cells: 80 x 25 text cells, each `scale` x `scale` terminal cells, and
// where the terminal's cursor shows while a line is typed.
class TerminalFrame {
 public:
  TerminalFrame(int columns, int rows)
      : columns_(columns), rows_(rows), cells_(static_cast<std::size_t>(columns * rows)) {}
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  // Column and row count from 0.
  const TerminalCell& At(int column, int row) const { return cells_[Index(column, row)]; }
  TerminalCell& At(int column, int row) { return cells_[Index(column, row)]; }
  // None: the cursor is hidden.
  const std::optional<FrameCell>& Cursor() const { return cursor_; }
  void SetCursor(std::optional<FrameCell> cursor) { cursor_ = cursor; }
  friend bool operator==(const TerminalFrame&, const TerminalFrame&) = default;

 private:
  std::size_t Index(int column, int row) const { return static_cast<std::size_t>(row * columns_ + column); }
  int columns_;
  int rows_;
  std::vector<TerminalCell> cells_;
  std::optional<FrameCell> cursor_;
};

// Where the screen stands in the terminal: its scale and the terminal cell (from 0) of its
// top left corner.
struct FrameLayout {
  int scale = 1;
  int left = 0;
  int top = 0;
  friend bool operator==(const FrameLayout&, const FrameLayout&) = default;
};

// The largest scale (1 or 2) that fits, centred; none when the terminal is smaller than 80 x 25.
std::optional<FrameLayout> ChooseLayout(int terminal_columns, int terminal_rows);

// The screen as terminal cells: the cells that show their character (TextScreen::Shown) as it
// (code page 437 glyphs), every other cell as block graphics sampled from the pixels. With a
// scale above 1 a character stands in the top left of its block of cells. While a line is typed
// the terminal's cursor stands on the typing cursor's cell (in the top left cell of its block).
TerminalFrame ComposeFrame(const ScreenView& view, int scale, BlockStyle style);

// The characters that the screen shows, as UTF-8 lines ending in a line feed, trailing blanks and
// blank rows at the end left out: what stays in the terminal after the program has ended.
std::string ShownText(const ScreenView& view);

}  // namespace gibbetry::terminal
