#include "presentation/MessageRows.h"

#include <string>

namespace gibbetry {

void BlankMessageRows(Game& game, int rows) {
  game.console.MoveCursor(kMessageRow, 1);
  game.console.PrintItem(std::string(static_cast<std::size_t>(rows * kTextColumns), ' '), LineEnding::kNone);
}

}  // namespace gibbetry
