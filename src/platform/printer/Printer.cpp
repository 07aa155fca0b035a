// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/printer/Printer.h"

#include <string>

#include "platform/RuntimeError.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/PrintLayout.h"

namespace gibbetry {

namespace {
constexpr std::string_view kLineEnd = "\r\n";
}  // namespace

void Printer::Print(std::string_view text, LineEnding ending) {
  if (!sink_)
    throw RuntimeError(error::kDeviceFault,
                       "no printer is connected (start the game with --printer=FILE or --printer=lp)");
  // The printer keeps the screen's rules: an item that does not fit starts a new line, a full
  // line wraps before its next character, and a zone advance that finds no whole zone left
  // ends the line.
  std::string bytes;
  int column = column_;
  const auto new_line = [&] {
    bytes += kLineEnd;
    column = 1;
  };
  if (ItemStartsNewLine(column, static_cast<int>(text.size()), kLineWidth)) new_line();
  for (const char byte : text) {
    if (column > kLineWidth) new_line();
    bytes += byte;
    ++column;
  }
  if (ending == LineEnding::kLineEnd) new_line();
  if (ending == LineEnding::kNextZone) {
    const int padding = ZonePadding(column, kLineWidth);
    if (padding < 0) {
      new_line();
    } else {
      bytes.append(static_cast<std::size_t>(padding), ' ');
      column += padding;
    }
  }
  sink_->Write(bytes);
  column_ = column;
}

void Printer::PrintNumber(std::int16_t value, LineEnding ending) { Print(FormatNumber(value), ending); }

void Printer::Flush() {
  if (sink_) sink_->Flush();
}

}  // namespace gibbetry
