// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/frontends/terminal/FrameWriter.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/text/Cp437.h"

namespace gibbetry::terminal {

namespace {

constexpr std::string_view kHideCursor = "\x1b[?25l";
// A blinking underline, as the old screen's cursor was.
constexpr std::string_view kShowCursor = "\x1b[3 q\x1b[?25h";

// A code point that a terminal would take as a control (C0, DEL, C1) is shown as a blank.
char32_t Printable(char32_t glyph) { return glyph < 0x20 || (glyph >= 0x7f && glyph < 0xa0) ? U' ' : glyph; }

std::string MoveTo(const FrameLayout& layout, int column, int row) {
  return "\x1b[" + std::to_string(layout.top + row + 1) + ';' + std::to_string(layout.left + column + 1) + 'H';
}

// The bytes that writing the cells from `first` up to `last` of a row again would take with the
// colours as they are set, or none where one of them needs a colour of its own.
std::optional<std::size_t> RewriteBytes(const TerminalFrame& frame, int row, int first, int last,
                                        const std::optional<std::uint32_t>& foreground,
                                        const std::optional<std::uint32_t>& background) {
  std::string text;
  for (int column = first; column < last; ++column) {
    const TerminalCell& cell = frame.At(column, row);
    const char32_t glyph = Printable(cell.glyph);
    if (background != cell.background_rgb || (glyph != U' ' && foreground != cell.foreground_rgb)) return std::nullopt;
    AppendUtf8(text, glyph);
  }
  return text.size();
}

}  // namespace

std::string FrameWriter::Update(const TerminalFrame& frame, const FrameLayout& layout) {
  std::string out;
  const bool whole =
      !shown_ || shown_layout_ != layout || shown_->Columns() != frame.Columns() || shown_->Rows() != frame.Rows();
  if (whole) {
    out += "\x1b[0m\x1b[2J";
    cursor_shown_ = false;  // unknown: it is hidden again at the end unless the frame shows it
  }
  const std::string cells = ChangedCells(frame, layout, whole);
  // The cursor is not dragged across the cells being written.
  if (cursor_shown_ && !cells.empty()) {
    out += kHideCursor;
    cursor_shown_ = false;
  }
  out += cells;
  if (const std::optional<FrameCell>& cursor = frame.Cursor()) {
    if (!cursor_shown_ || cursor != shown_->Cursor()) out += MoveTo(layout, cursor->column, cursor->row);
    if (!cursor_shown_) out += kShowCursor;
    cursor_shown_ = true;
  } else if (cursor_shown_ || whole) {
    out += kHideCursor;
    cursor_shown_ = false;
  }
  shown_ = frame;
  shown_layout_ = layout;
  return out;
}

std::string FrameWriter::ChangedCells(const TerminalFrame& frame, const FrameLayout& layout, bool whole) const {
  std::string out;
  // Where the cursor stands and which colours are set; unknown at the start.
  int cursor_column = -1, cursor_row = -1;
  std::optional<std::uint32_t> foreground, background;
  for (int row = 0; row < frame.Rows(); ++row) {
    for (int column = 0; column < frame.Columns(); ++column) {
      const TerminalCell& cell = frame.At(column, row);
      if (!whole && shown_->At(column, row) == cell) {
        // Unchanged cells right after the ones written, such as the blank between two words, are
        // written again where that is shorter than moving the cursor past them.
        if (cursor_row != row || cursor_column != column) continue;
        int next_change = column + 1;
        while (next_change < frame.Columns() && shown_->At(next_change, row) == frame.At(next_change, row))
          ++next_change;
        if (next_change == frame.Columns()) continue;
        const std::optional<std::size_t> rewrite =
            RewriteBytes(frame, row, column, next_change, foreground, background);
        if (!rewrite || *rewrite >= MoveTo(layout, next_change, row).size()) continue;
      }
      if (cursor_row != row || cursor_column != column) out += MoveTo(layout, column, row);
      const char32_t glyph = Printable(cell.glyph);
      // A blank shows only its background, so its foreground need not be set.
      const bool set_foreground = glyph != U' ' && foreground != cell.foreground_rgb;
      const bool set_background = background != cell.background_rgb;
      if (set_foreground || set_background) {
        out += "\x1b[";
        if (set_foreground) out += ColourParameters(mode_, cell.foreground_rgb, true);
        if (set_foreground && set_background) out += ';';
        if (set_background) out += ColourParameters(mode_, cell.background_rgb, false);
        out += 'm';
        if (set_foreground) foreground = cell.foreground_rgb;
        background = cell.background_rgb;
      }
      AppendUtf8(out, glyph);
      cursor_row = row;
      cursor_column = column + 1;
    }
  }
  return out;
}

}  // namespace gibbetry::terminal
