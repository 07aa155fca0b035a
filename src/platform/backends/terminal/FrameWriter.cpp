#include "platform/backends/terminal/FrameWriter.h"

#include "platform/text/Cp437.h"

namespace gibbetry::terminal {

namespace {

// A code point that a terminal would take as a control (C0, DEL, C1) is shown as a blank.
char32_t Printable(char32_t glyph) {
  return glyph < 0x20 || (glyph >= 0x7f && glyph < 0xa0) ? U' ' : glyph;
}

}  // namespace

std::string FrameWriter::Update(const TerminalFrame& frame, const FrameLayout& layout) {
  std::string out;
  const bool whole = !shown_ || shown_layout_ != layout || shown_->Columns() != frame.Columns() ||
                     shown_->Rows() != frame.Rows();
  if (whole) out += "\x1b[0m\x1b[2J";
  // Where the cursor stands and which colours are set; unknown at the start.
  int cursor_column = -1, cursor_row = -1;
  std::optional<std::uint32_t> foreground, background;
  for (int row = 0; row < frame.Rows(); ++row) {
    for (int column = 0; column < frame.Columns(); ++column) {
      const TerminalCell& cell = frame.At(column, row);
      if (!whole && shown_->At(column, row) == cell) continue;
      if (cursor_row != row || cursor_column != column) {
        out += "\x1b[" + std::to_string(layout.top + row + 1) + ';' + std::to_string(layout.left + column + 1) + 'H';
      }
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
  shown_ = frame;
  shown_layout_ = layout;
  return out;
}

}  // namespace gibbetry::terminal
