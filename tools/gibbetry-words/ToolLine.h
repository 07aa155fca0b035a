// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <ostream>
#include <string_view>

#include "platform/text/PrintableText.h"

namespace gibbetry {

// Writes one line of the tool's output or messages. Lines carry file names from the command
// line and bytes from files, so every byte that a terminal would act on is shown escaped.
inline void WriteToolLine(std::ostream& stream, std::string_view line) { stream << PrintableText(line) << '\n'; }

}  // namespace gibbetry
