// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <string_view>

#include "platform/printer/Printer.h"

namespace gibbetry {

// The printer of a web page: its output is handed to the page as UTF-8 text (by `to_page`, from
// the page's root), which offers it as a text file.
class PagePrinterSink final : public PrinterSink {
 public:
  explicit PagePrinterSink(void (*to_page)(std::string_view utf8)) : to_page_(to_page) {}
  void Write(std::string_view bytes) override;

 private:
  void (*to_page_)(std::string_view);
};

}  // namespace gibbetry
