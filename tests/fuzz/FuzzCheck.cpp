// SPDX-License-Identifier: GPL-2.0-or-later
#include <cstdio>
#include <cstdlib>

#include "FuzzTargets.h"

namespace gibbetry::fuzz {

void FuzzCheck(bool holds, std::string_view rule) {
  if (holds) return;
  // A string_view need not end in a zero byte, so its length is passed with it.
  std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(rule.size()), rule.data());
  std::abort();
}

}  // namespace gibbetry::fuzz
