// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <functional>
#include <string_view>

#include "platform/printer/Printer.h"

namespace gibbetry {

// The printer of a web page: its output is handed to the page as UTF-8 text (by `to_page`, from
// the page's root), which offers it as a text file.
class PagePrinterSink final : public PrinterSink {
 public:
  explicit PagePrinterSink(std::function<void(std::string_view utf8)> to_page) : to_page_(std::move(to_page)) {}
  void Write(std::string_view bytes) override;

 private:
  std::function<void(std::string_view)> to_page_;
};

}  // namespace gibbetry
