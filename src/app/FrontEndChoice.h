// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/frontends/FrontEndTable.h"

namespace gibbetry {

// The front end named by --video= (one of the table's names), or with none named the first of
// the table that can play here and starts; when one fails to start the player is told, and the
// next that can play here is tried. Throws std::runtime_error when none can play or the last
// one tried fails to start.
std::unique_ptr<FrontEnd> CreateFrontEnd(std::span<const FrontEndEntry> table, const std::optional<std::string>& name,
                                         const FrontEndOptions& options);

}  // namespace gibbetry
