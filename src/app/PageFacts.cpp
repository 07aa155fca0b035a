// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/PageFacts.h"

#include <algorithm>

#include "platform/ega/Font.h"
#include "platform/ega/Framebuffer.h"

namespace gibbetry {

namespace {
// Keeps the screen's characters between frames, refreshes the text rows that may have changed and
// works out the facts anew from the whole screen. The result is a reference to facts_, which the
// next call overwrites.
constexpr int kPixelRowsOfTextRow = ega::kHeight / kTextRows;
static_assert(kPixelRowsOfTextRow == ega::kGlyphHeight);
}  // namespace

const ScreenFacts& PageFacts::Of(const ScreenView& view, std::span<const ega::RowSpan> changed) {
  // A text row shows its characters through its own cells and pixel rows alone (TextScreen::Shown).
  std::array<bool, kTextRows> stale{};
  if (!read_) stale.fill(true);
  // Marks each text row that a span touches; `end` is exclusive. With 14 pixel rows to a text row,
  // a span from 20 to 30 marks indexes 1 and 2. `stale` counts from 0, the text screen's rows from
  // 1.
  for (const ega::RowSpan& span : changed)
    for (int row = span.first / kPixelRowsOfTextRow; row * kPixelRowsOfTextRow < span.end; ++row) stale[row] = true;
  for (int row = 1; row <= kTextRows; ++row) {
    const std::span<const TextCell, kTextColumns> cells = view.text.RowCells(row);
    TextCell* const kept = cells_.data() + (row - 1) * kTextColumns;
    if (!stale[row - 1] && std::equal(cells.begin(), cells.end(), kept)) continue;
    std::copy(cells.begin(), cells.end(), kept);
    ReadRow(view.text, row);
  }
  read_ = true;
  // A borrowed pointer into the view, set afresh at each call because the view's pixels need not
  // outlive it.
  screen_.pixels = view.pixels.Pixels().data();
  screen_.typing = view.cursor.has_value();
  facts_ = ReadScreenFacts(screen_);
  return facts_;
}

void PageFacts::ReadRow(const TextScreen& text, int row) {
  char* const characters = screen_.characters.data() + (row - 1) * kTextColumns;
  for (int column = 1; column <= kTextColumns; ++column)
    characters[column - 1] = text.Shown(row, column) ? static_cast<char>(text.Cell(row, column).code) : ' ';
}

}  // namespace gibbetry
