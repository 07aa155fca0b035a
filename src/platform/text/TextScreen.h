// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/ConsoleServices.h"
#include "platform/ega/Framebuffer.h"

namespace gibbetry {

// Line ends on this row scroll rows 1 to it up by one.
inline constexpr int kScrollBottomRow = 24;
// The cursor column after a character in column 80: the wrap to the next row is still pending.
inline constexpr int kPendingWrapColumn = kTextColumns + 1;

struct TextCell {
  std::uint8_t code = ' ';
  std::uint8_t foreground = 7;
  std::uint8_t background = 0;
  friend bool operator==(const TextCell&, const TextCell&) = default;
};

// The colours in which a cell's pixels show its character.
struct TextColours {
  std::uint8_t foreground = 0;
  std::uint8_t background = 0;
};

// The 80 x 25 text grid laid over the framebuffer: the cursor, printing with its wrap and
// scroll rules, and every printed character drawn into the pixels with the 8 x 14 font.
// Every byte prints as its glyph; no byte is taken as a control code.
class TextScreen {
 public:
  explicit TextScreen(ega::Framebuffer& framebuffer);

  // Graphics: cells draw their background in colour 0; text: in the current background.
  void SetMode(ScreenMode mode);
  ScreenMode Mode() const { return mode_; }
  // Grid to blanks, the pixels to colour 0 (text mode: to the current background), cursor home.
  void Clear();

  // Throws RuntimeError 5 outside rows 1-25 or columns 1-80.
  void MoveCursor(int row, int column);
  void SetForeground(std::uint8_t colour) { foreground_ = colour; }
  void SetBackground(std::uint8_t colour) { background_ = colour; }
  std::uint8_t Foreground() const { return foreground_; }
  std::uint8_t Background() const { return background_; }

  void Print(std::string_view bytes, LineEnding ending);
  void PrintNumber(std::int16_t value, LineEnding ending);
  // Blanks up to the column (1-80), on the next row when the cursor is already past it.
  void TabTo(int column);
  void NewLine();

  // Where the next character goes. The column is 81 when a wrap is pending (the row is full);
  // MoveCursor accepts 81 to put such a position back.
  int Row() const { return row_; }
  int Column() const { return column_; }

  // Cell and PutCell throw std::out_of_range outside rows 1-25 and columns 1-80.
  const TextCell& Cell(int row, int column) const;
  // The 80 cells of a row, left to right; std::out_of_range outside rows 1-25.
  std::span<const TextCell, kTextColumns> RowCells(int row) const;
  // Writes one cell in the current colours without moving the cursor (the line editor's echo).
  void PutCell(int row, int column, std::uint8_t code);
  // Moves rows 1-24 up by one and blanks row 24; row 25 and the cursor stay.
  void ScrollUp();
  // Whether the cell shows its character: its pixels are exactly the character's glyph in two
  // different colours, which are given. None when graphics were drawn over it since, when its
  // colours are the same, or for a blank glyph.
  std::optional<TextColours> Shown(int row, int column) const;
  // The 25 rows as UTF-8 from code page 437, trailing spaces removed, one line per row: the
  // characters the screen shows, a space for every other cell.
  std::string DumpUtf8() const;
  // Takes back the grid, the cursor, the colours and the mode of a copy of this screen made
  // earlier; the pixels are the framebuffer's to put back.
  void PutBack(const TextScreen& kept);

 private:
  void PutChar(std::uint8_t code);
  // The colour of a cell's unlit pixels: 0 on the graphics screen, else the current background.
  std::uint8_t CellBackground() const;
  void BlankRow(int row);
  TextCell& CellAt(int row, int column);

  ega::Framebuffer& framebuffer_;
  ScreenMode mode_ = ScreenMode::kText;
  std::array<TextCell, kTextColumns * kTextRows> cells_{};
  int row_ = 1;
  int column_ = 1;
  std::uint8_t foreground_ = 7;
  std::uint8_t background_ = 0;
};

}  // namespace gibbetry
