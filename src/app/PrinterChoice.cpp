#include "app/PrinterChoice.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "app/CommandLine.h"
#include "platform/printer/FilePrinterSink.h"
#include "platform/printer/SpoolerPrinterSink.h"

namespace gibbetry {

namespace {

constexpr const char* kSpooler = "lp";

bool SpoolerInstalled() {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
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
