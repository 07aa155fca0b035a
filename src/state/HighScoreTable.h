// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <array>
#include <string>

namespace gibbetry {

// One position of the table: the name and the score, both as text.
struct HighScoreEntry {
  std::string name;
  std::string score;
  friend bool operator==(const HighScoreEntry&, const HighScoreEntry&) = default;
};

inline constexpr int kHighScorePositions = 10;

// Ten positions, position 1 the best (held at index 0).
struct HighScoreTable {
  std::array<HighScoreEntry, kHighScorePositions> entries{};
};

}  // namespace gibbetry
