#include "screens/QuitSequence.h"

namespace gibbetry {

// Placeholder until the high-score table exists: Esc ends the program.
void RunQuitSequence(Game& game) { game.devices.EndProgram(); }

}  // namespace gibbetry
