#include "wordlist/WordEditing.h"

namespace gibbetry {

// Placeholders until word editing exists.
void MaintenanceDispatch(Game&) {}
void AddWord(Game&) {}
void DeleteWord(Game&) {}

}  // namespace gibbetry
