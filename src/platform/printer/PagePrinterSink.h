// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <string_view>

#include "platform/printer/Printer.h"

namespace gibbetry {

// The printer of a web page: its output is handed to the page, which offers it as a text file.
class PagePrinterSink final : public PrinterSink {
 public:
  void Write(std::string_view bytes) override;
};

}  // namespace gibbetry
