// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <string>

#include "platform/machine/FrontEnd.h"
#include "presentation/ScreenFacts.h"

namespace gibbetry {

// The facts of the machine's screen for the web page's helpers (ScreenFacts), read from its text
// cells as the text dump shows them, its pixels and its typing cursor.
ScreenFacts PageFactsOf(const ScreenView& view);
// The same as the JSON object that the page is handed.
std::string PageFactsJson(const ScreenView& view);

}  // namespace gibbetry
