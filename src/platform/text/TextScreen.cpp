// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/text/TextScreen.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "platform/RuntimeError.h"
#include "platform/ega/Font.h"
#include "platform/text/Cp437.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/PrintLayout.h"

namespace gibbetry {
namespace {

// Text-mode colours 16-31 are 0-15 blinking; the pixels show the colour without the blink.
constexpr std::uint8_t kPixelColourMask = 0x0F;

bool InsideGrid(int row, int column) { return row >= 1 && row <= kTextRows && column >= 1 && column <= kTextColumns; }

// Row-major from 1-based positions: (2,1) gives 80 and (25,80) gives 1999. A position off the grid
// throws before any index is formed.
std::size_t CellIndex(int row, int column) {
  if (!InsideGrid(row, column))
    throw std::out_of_range("text cell " + std::to_string(row) + "," + std::to_string(column) + " is off the screen");
  return static_cast<std::size_t>((row - 1) * kTextColumns + (column - 1));
}

}  // namespace

TextScreen::TextScreen(ega::Framebuffer& framebuffer) : framebuffer_(framebuffer) {}

// Copied field by field because the framebuffer reference cannot be rebound by assignment; a field
// added to the screen's state must be added here too.
void TextScreen::PutBack(const TextScreen& kept) {
  mode_ = kept.mode_;
  cells_ = kept.cells_;
  row_ = kept.row_;
  column_ = kept.column_;
  foreground_ = kept.foreground_;
  background_ = kept.background_;
}

void TextScreen::SetMode(ScreenMode mode) {
  // Set before Clear, which asks CellBackground for the new mode's background.
  mode_ = mode;
  Clear();
}

std::uint8_t TextScreen::CellBackground() const { return mode_ == ScreenMode::kGraphics ? 0 : background_; }

void TextScreen::Clear() {
  cells_.fill(TextCell{' ', foreground_, CellBackground()});
  framebuffer_.Fill(CellBackground());
  row_ = 1;
  column_ = 1;
}

void TextScreen::MoveCursor(int row, int column) {
  // Checked before either coordinate is stored, so a refused move leaves the cursor where it was.
  if (row < 1 || row > kTextRows || column < 1 || column > kPendingWrapColumn)
    throw RuntimeError(error::kIllegalFunctionCall,
                       "the cursor cannot go to row " + std::to_string(row) + ", column " + std::to_string(column));
  row_ = row;
  column_ = column;
}

TextCell& TextScreen::CellAt(int row, int column) { return cells_[CellIndex(row, column)]; }

const TextCell& TextScreen::Cell(int row, int column) const { return cells_[CellIndex(row, column)]; }

std::span<const TextCell, kTextColumns> TextScreen::RowCells(int row) const {
  return std::span<const TextCell, kTextColumns>(cells_.data() + CellIndex(row, 1), kTextColumns);
}

void TextScreen::PutCell(int row, int column, std::uint8_t code) {
  TextCell& cell = CellAt(row, column);
  cell = TextCell{code, foreground_, CellBackground()};
  // The cell keeps the whole foreground number while the pixels get its low four bits: foreground
  // 20 is stored as 20 and drawn as 4.
  ega::DrawGlyph(framebuffer_, row, column, code, static_cast<std::uint8_t>(cell.foreground & kPixelColourMask),
                 cell.background);
}

void TextScreen::PutChar(std::uint8_t code) {
  // The wrap waits for the next character. One printed in column 80 leaves column_ at 81, so
  // filling row 24 does not scroll until something follows.
  if (column_ > kTextColumns) NewLine();
  PutCell(row_, column_, code);
  ++column_;
}

void TextScreen::NewLine() {
  column_ = 1;
  // Below the scrolling area (row 25) a line end also scrolls and lands on its last row.
  if (row_ >= kScrollBottomRow) {
    ScrollUp();
    row_ = kScrollBottomRow;
  } else {
    ++row_;
  }
}

// Changes the cells alone; ScrollUp has the framebuffer clear the matching pixels.
void TextScreen::BlankRow(int row) {
  const TextCell blank{' ', foreground_, CellBackground()};
  std::fill_n(cells_.begin() + static_cast<std::ptrdiff_t>(CellIndex(row, 1)), kTextColumns, blank);
}

void TextScreen::ScrollUp() {
  // Rows 2-24 move onto rows 1-23. The ranges overlap, which a forward copy allows because the
  // destination starts before the source.
  std::copy(cells_.begin() + kTextColumns, cells_.begin() + kScrollBottomRow * kTextColumns, cells_.begin());
  BlankRow(kScrollBottomRow);
  framebuffer_.ScrollUp(0, kScrollBottomRow * ega::kGlyphHeight, ega::kGlyphHeight, CellBackground());
}

void TextScreen::Print(std::string_view bytes, LineEnding ending) {
  // The item moves to the next row whole: 10 bytes at column 71 end in column 80 and stay, at
  // column 72 they move. An item longer than a row is wrapped by PutChar instead. An empty item
  // leaves a pending wrap pending.
  if (ItemStartsNewLine(column_, static_cast<int>(bytes.size()), kTextColumns)) NewLine();
  for (const char byte : bytes) PutChar(static_cast<std::uint8_t>(byte));
  switch (ending) {
    case LineEnding::kNone: break;
    // After an exactly full row this takes up the pending wrap, so no blank row appears between.
    case LineEnding::kLineEnd: NewLine(); break;
    case LineEnding::kNextZone: {
      // From column 5 the padding is 10, up to column 15. The last complete zone starts at column
      // 57, so a cursor at 57 or beyond gets a new line.
      const int padding = ZonePadding(column_, kTextColumns);
      if (padding < 0) {
        NewLine();
      } else {
        for (int i = 0; i < padding; ++i) PutChar(' ');
      }
      break;
    }
  }
}

// The sign position and the trailing space count towards the fit: 7 takes three columns.
void TextScreen::PrintNumber(std::int16_t value, LineEnding ending) { Print(FormatNumber(value), ending); }

void TextScreen::TabTo(int column) {
  if (column < 1 || column > kTextColumns)
    throw RuntimeError(error::kIllegalFunctionCall, "cannot tab to column " + std::to_string(column));
  // A cursor already on the column prints nothing. A pending wrap, column 81, is past every valid
  // target and so takes the next row.
  if (column_ > column) NewLine();
  while (column_ < column) PutChar(' ');
}

// Compares the framebuffer with the glyph that the cell records, so drawing over the text is
// noticed although the cell itself is unchanged.
std::optional<TextColours> TextScreen::Shown(int row, int column) const {
  const std::array<std::uint8_t, ega::kGlyphHeight>& glyph = ega::Cp437Glyph(Cell(row, column).code);
  // A glyph with no lit pixels (a space, most of the screen) shows nothing, whatever lies there.
  if (std::all_of(glyph.begin(), glyph.end(), [](std::uint8_t bits) { return bits == 0; })) return std::nullopt;
  const int left = (column - 1) * ega::kGlyphWidth, top = (row - 1) * ega::kGlyphHeight;
  // The colours of the glyph's lit and unlit pixels, each from the first pixel of its kind.
  int on = -1, off = -1;
  for (int y = 0; y < ega::kGlyphHeight; ++y) {
    const std::uint8_t* pixels = framebuffer_.Row(top + y) + left;
    for (int x = 0; x < ega::kGlyphWidth; ++x) {
      // Bit 7 is the leftmost pixel. The reference picks the colour that this kind of pixel must
      // match, and -1 means none has been seen yet.
      int& expected = (glyph[y] & (0x80u >> x)) != 0 ? on : off;
      if (expected < 0) {
        expected = pixels[x];
      } else if (expected != pixels[x]) {
        return std::nullopt;
      }
    }
  }
  // A glyph with every pixel lit leaves `off` at -1: with no background pixel to compare, it
  // counts as not shown.
  if (off < 0 || on == off) return std::nullopt;
  return TextColours{static_cast<std::uint8_t>(on), static_cast<std::uint8_t>(off)};
}

std::string TextScreen::DumpUtf8() const {
  // The characters first, then their bytes into one string made at its length: the web page
  // reads the text at every frame, and there every call made while a string of its own lives is
  // a round trip into JavaScript.
  std::array<char32_t, kTextColumns * kTextRows> shown{};
  std::array<int, kTextRows> lengths{};
  std::size_t bytes = 0;
  for (int row = 1; row <= kTextRows; ++row) {
    char32_t* const line = shown.data() + (row - 1) * kTextColumns;
    int& length = lengths[row - 1];
    for (int column = 1; column <= kTextColumns; ++column) {
      line[column - 1] = Shown(row, column) ? Cp437ToUnicode(Cell(row, column).code) : U' ';
      // Ends at the last column that is not a space, which trims the trailing ones; a blank row
      // keeps length 0.
      if (line[column - 1] != U' ') length = column;
    }
    // A first encoding only measures. The second pass must write the same characters, or `out`
    // would miss the line ends.
    char scratch[kMostUtf8Bytes];
    for (int column = 0; column < length; ++column)
      bytes += static_cast<std::size_t>(PutUtf8(scratch, line[column]) - scratch);
    bytes += 1;
  }
  // Filled with line ends, so the second pass writes characters only and steps over one byte per
  // row.
  std::string dump(bytes, '\n');
  char* out = dump.data();
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < lengths[row]; ++column) out = PutUtf8(out, shown[row * kTextColumns + column]);
    ++out;  // the line's end, already there
  }
  return dump;
}

}  // namespace gibbetry
