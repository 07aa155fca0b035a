// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/printer/Printer.h"

namespace gibbetry {

// The printer of a window or terminal game: a file to append to, "lp" for the system's
// spooler, or by default the spooler when `lp` is installed; null when there is none.
std::unique_ptr<PrinterSink> ChoosePrinter(const std::optional<std::string>& setting);

}  // namespace gibbetry
