#include "screens/ErrorScreen.h"

namespace gibbetry {

// Placeholder until the error screen exists: every error ends the program.
void HandleRuntimeError(Game& game) { game.devices.EndProgram(); }

}  // namespace gibbetry
