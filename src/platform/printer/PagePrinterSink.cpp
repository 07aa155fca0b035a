// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/printer/PagePrinterSink.h"

#include <cstdint>
#include <string>

#include "platform/text/Cp437.h"

namespace gibbetry {

namespace {
constexpr std::uint8_t kFirstPrintable = 0x20, kDeleteCode = 0x7F;
}  // namespace

// A text file: line ends and other control bytes stay themselves; the rest become the characters
// that the printer's code page 437 prints for them.
void PagePrinterSink::Write(std::string_view bytes) {
  std::string text;
  for (const char byte : bytes) {
    const auto code = static_cast<std::uint8_t>(byte);
    if (code < kFirstPrintable || code == kDeleteCode) {
      text += byte;
    } else {
      AppendUtf8(text, Cp437ToUnicode(code));
    }
  }
  to_page_(text);
}

}  // namespace gibbetry
