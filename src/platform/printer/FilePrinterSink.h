// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <filesystem>
#include <string_view>

#include "platform/files/UniqueFd.h"
#include "platform/printer/Printer.h"

namespace gibbetry {

// A printer whose paper is a file: every printout is appended to it as it is printed. The file
// is opened (and created when missing) at the first byte, so a game without a printout never
// touches it. A file that cannot be opened is a printer that is not there (error 25); a write
// that fails is a device I/O error (57).
class FilePrinterSink final : public PrinterSink {
 public:
  explicit FilePrinterSink(std::filesystem::path path) : path_(std::move(path)) {}

  void Write(std::string_view bytes) override;

 private:
  std::filesystem::path path_;
  UniqueFd fd_;
};

}  // namespace gibbetry
