// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>
#include <string_view>

#include "platform/ConsoleServices.h"

namespace gibbetry {

// Where the printer's bytes go (a file, the system's spooler, a test's buffer).
class PrinterSink {
 public:
  virtual ~PrinterSink() = default;
  // Throws RuntimeError with a device error (24, 25, 27, 57) when the printer fails.
  virtual void Write(std::string_view bytes) = 0;
  // A printout is finished (the game has gone back to play); a spooler sends it now.
  virtual void Flush() {}
};

// An 80-column printer with the screen's item and zone rules and CR LF line ends.
class Printer {
 public:
  static constexpr int kLineWidth = 80;
  // `sink` may be null: no printer is there, and printing raises a device error.
  explicit Printer(PrinterSink* sink) : sink_(sink) {}

  // Without a sink these throw RuntimeError 25 (device fault); a failed write leaves the column
  // where it was.
  void Print(std::string_view text, LineEnding ending);
  void PrintNumber(std::int16_t value, LineEnding ending);
  // Hands a finished printout on (nothing happens without a sink).
  void Flush();

 private:
  PrinterSink* sink_;
  int column_ = 1;
};

}  // namespace gibbetry
