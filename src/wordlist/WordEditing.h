// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include "state/GameState.h"

namespace gibbetry {

// Programmer mode: shows the code of lastKey and acts on Insert, Delete, Page Up and Page Down.
void MaintenanceDispatch(Game& game);
void AddWord(Game& game);
void DeleteWord(Game& game);

}  // namespace gibbetry
