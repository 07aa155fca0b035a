// SPDX-License-Identifier: GPL-2.0-or-later
#include "highscores/HighScoreInsert.h"

#include <string>
#include <utility>

#include "highscores/ScoreText.h"

namespace gibbetry {

// The new entry goes in at the first position whose score is smaller, and the entries below
// move down by one carried entry at a time. Names and scores are carried separately, and an
// empty field stops its own carry: that is how the table has always behaved, empty places and
// half-empty entries included, so files written by earlier games keep their meaning.
void InsertHighScore(HighScoreTable& table, const std::string& name, std::int16_t score) {
  std::string carried_name;
  std::string carried_score;
  bool placed = false;
  for (HighScoreEntry& entry : table.entries) {
    if (!carried_score.empty()) std::swap(carried_score, entry.score);
    if (!carried_name.empty()) std::swap(carried_name, entry.name);
    if (!placed && score > ScoreTextValue(entry.score)) {
      carried_score = std::exchange(entry.score, std::to_string(score));
      carried_name = std::exchange(entry.name, name);
      placed = true;
    }
  }
  // Whatever is still carried has fallen off the bottom of the table.
}

}  // namespace gibbetry
