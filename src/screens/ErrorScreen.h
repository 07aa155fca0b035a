// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include "state/GameState.h"

namespace gibbetry {

// The error trap: repairs a missing high-score file and retries, or shows the error screen.
[[noreturn]] void HandleRuntimeError(Game& game);

}  // namespace gibbetry
