// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <memory>
#include <span>
#include <string_view>

#include "platform/frontends/FrontEndOptions.h"
#include "platform/machine/FrontEnd.h"

namespace gibbetry {

// A front end a player can play on. Each front end's folder defines one entry, and its build
// file registers it in the table only when the front end is built.
struct FrontEndEntry {
  std::string_view name;     // what --video= takes
  std::string_view summary;  // what --help says of it
  // Whether it can play here, for the choice made when the player names none.
  bool (*available)() = nullptr;
  // Throws std::runtime_error when it cannot start after all.
  std::unique_ptr<FrontEnd> (*create)(const FrontEndOptions& options) = nullptr;
};

// The front ends of this build, in the order they are tried when the player names none.
std::span<const FrontEndEntry> FrontEnds();

}  // namespace gibbetry
