// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/PrinterChoice.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "app/CommandLine.h"
#include "platform/printer/FilePrinterSink.h"
#include "platform/printer/SpoolerPrinterSink.h"

namespace gibbetry {

namespace {

constexpr const char* kSpooler = "lp";

// PATH is split by hand: a string stream here would set up the streams' locale, a quarter of
// a megabyte of memory, in every run of the game.
bool SpoolerInstalled() {
  const char* path = std::getenv("PATH");
  std::string_view folders = path ? path : "";
  while (!folders.empty()) {
    const std::size_t colon = std::min(folders.find(':'), folders.size());
    const std::string_view folder = folders.substr(0, colon);
    folders.remove_prefix(std::min(colon + 1, folders.size()));
    if (folder.empty()) continue;
    std::error_code error;
    const auto status = std::filesystem::status(std::filesystem::path(folder) / kSpooler, error);
    if (!error && std::filesystem::is_regular_file(status) &&
        (status.permissions() & std::filesystem::perms::others_exec) != std::filesystem::perms::none)
      return true;
  }
  return false;
}

}  // namespace

std::unique_ptr<PrinterSink> ChoosePrinter(const std::optional<std::string>& setting) {
  if (setting == kSpoolerPrinter || (!setting && SpoolerInstalled())) return std::make_unique<SpoolerPrinterSink>();
  if (setting) return std::make_unique<FilePrinterSink>(*setting);
  return nullptr;
}

}  // namespace gibbetry
