// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/printer/Printer.h"

namespace gibbetry {

// A printer behind the system's spooler: the bytes of a printout are collected, and at Flush
// the command (by default `lp`) is run directly, without a shell, with the printout as its
// standard input. A command that cannot be started or that ends with a failure raises
// RuntimeError 25 with what the command said on its error output; the printout is then kept,
// so that a later Flush tries again.
class SpoolerPrinterSink final : public PrinterSink {
 public:
  explicit SpoolerPrinterSink(std::vector<std::string> command = {"lp"}) : command_(std::move(command)) {}

  void Write(std::string_view bytes) override { printout_.append(bytes); }
  void Flush() override;

 private:
  std::vector<std::string> command_;
  std::string printout_;
};

}  // namespace gibbetry
