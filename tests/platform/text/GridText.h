// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <string>

#include "platform/text/TextScreen.h"

namespace gibbetry::testing_text {

// The bytes of one grid row, trailing blanks removed.
inline std::string RowText(const TextScreen& screen, int row) {
  std::string text;
  for (int column = 1; column <= kTextColumns; ++column) text += static_cast<char>(screen.Cell(row, column).code);
  // On an all-blank row find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole text
  // is erased and the result is empty.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

struct Position {
  int row = 1;
  int column = 1;
  friend bool operator==(const Position&, const Position&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Position& p) { return out << p.row << "," << p.column; }
};

// Column 81 is a possible result: it means a full row whose wrap is still pending.
inline Position CursorOf(const TextScreen& screen) { return {screen.Row(), screen.Column()}; }

}  // namespace gibbetry::testing_text
