// SPDX-License-Identifier: GPL-2.0-or-later
// Where a new score lands in the table, and how the entries below it move.
#include <gtest/gtest.h>

#include <climits>

#include "GameFiles.h"
#include "highscores/HighScoreFile.h"
#include "highscores/HighScoreInsert.h"
#include "highscores/ScoreText.h"

namespace gibbetry {
namespace {

using testing_support::Entries;
using testing_support::EntriesWithScores;
using testing_support::TableOf;

// Inserts one score into a prepared high-score table and compares the whole table afterwards, then
// checks separately how score texts are read as numbers. Each row of the case list gives the
// entries before, the score and the entries expected after. One parameterised test runs them all,
// inserting under the name "NEW" and passing both lists through the same helper, so rows may list
// fewer than ten entries. Names and scores are compared as text, so a row also shows which halves
// of an entry moved together.
struct InsertCase {
  const char* title;
  Entries before;
  std::int16_t score;
  Entries after;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct; a failing case then shows its title instead of raw bytes.
void PrintTo(const InsertCase& c, std::ostream* out) { *out << c.title; }

// The names run from A for 50 to J for 6. The two 40s, B and C, test ties, and the last 6 marks
// the limit: 7 enters the table, 6 does not. It must be defined before the case list, which copies
// it during start-up.
const Entries kFiftyFortyFortyThirty = EntriesWithScores({"50", "40", "40", "30", "20", "10", "9", "8", "7", "6"});

// Names and scores shift separately, each stopping at its own first empty place. With 45 inserted
// into A 50, B 40, C without a score, D 30, E 20, every name from B on moves down one, but only
// the 40 moves among the scores. The 30 and 20 stay in places four and five, now beside C and D,
// and E is left without a score.
const InsertCase kInsertCases[] = {
    {"an equal score goes below every equal one",
     kFiftyFortyFortyThirty,
     40,
     {{"A", "50"},
      {"B", "40"},
      {"C", "40"},
      {"NEW", "40"},
      {"D", "30"},
      {"E", "20"},
      {"F", "10"},
      {"G", "9"},
      {"H", "8"},
      {"I", "7"}}},
    {"a score between two moves everything below it down and drops the tenth",
     kFiftyFortyFortyThirty,
     45,
     {{"A", "50"},
      {"NEW", "45"},
      {"B", "40"},
      {"C", "40"},
      {"D", "30"},
      {"E", "20"},
      {"F", "10"},
      {"G", "9"},
      {"H", "8"},
      {"I", "7"}}},
    {"a score above all goes first",
     kFiftyFortyFortyThirty,
     32767,
     {{"NEW", "32767"},
      {"A", "50"},
      {"B", "40"},
      {"C", "40"},
      {"D", "30"},
      {"E", "20"},
      {"F", "10"},
      {"G", "9"},
      {"H", "8"},
      {"I", "7"}}},
    {"a score that beats only the tenth replaces it",
     kFiftyFortyFortyThirty,
     7,
     {{"A", "50"},
      {"B", "40"},
      {"C", "40"},
      {"D", "30"},
      {"E", "20"},
      {"F", "10"},
      {"G", "9"},
      {"H", "8"},
      {"I", "7"},
      {"NEW", "7"}}},
    {"a score not above any leaves the table as it was", kFiftyFortyFortyThirty, 6, kFiftyFortyFortyThirty},
    {"an empty table takes the score first and nothing else moves", {}, 3, {{"NEW", "3"}}},
    {"a score of 0 does not beat the empty scores of a fresh table", {}, 0, {}},
    {"an empty position stops the shift: the entries below it stay",
     {{"A", "50"}, {"B", "40"}, {"", ""}, {"D", "30"}, {"E", "20"}},
     45,
     {{"A", "50"}, {"NEW", "45"}, {"B", "40"}, {"D", "30"}, {"E", "20"}}},
    {"a name without a score splits the pairs below it: names move on, scores stay",
     {{"A", "50"}, {"B", "40"}, {"C", ""}, {"D", "30"}, {"E", "20"}},
     45,
     {{"A", "50"}, {"NEW", "45"}, {"B", "40"}, {"C", "30"}, {"D", "20"}, {"E", ""}}},
    {"a score without a name splits the pairs the other way",
     {{"A", "50"}, {"B", "40"}, {"", "35"}, {"D", "30"}},
     45,
     {{"A", "50"}, {"NEW", "45"}, {"B", "40"}, {"D", "35"}, {"", "30"}}},
    {"a score text that is no number counts as 0 and moves down unchanged",
     {{"A", "5"}, {"B", "lots"}, {"C", "1"}},
     2,
     {{"A", "5"}, {"NEW", "2"}, {"B", "lots"}, {"C", "1"}}},
    {"a score text far beyond 16 bits is never beaten",
     {{"A", "99999999999999999999"}, {"B", "1"}},
     32767,
     {{"A", "99999999999999999999"}, {"NEW", "32767"}, {"B", "1"}}},
};

class InsertHighScoreTest : public testing::TestWithParam<InsertCase> {};

TEST_P(InsertHighScoreTest, PlacesTheScoreAndCarriesTheRest) {
  const InsertCase& c = GetParam();
  // A fresh table for each case, because the insertion changes it in place.
  HighScoreTable table = TableOf(c.before);
  InsertHighScore(table, "NEW", c.score);
  EXPECT_EQ(table.entries, TableOf(c.after).entries);
}

INSTANTIATE_TEST_SUITE_P(Cases, InsertHighScoreTest, testing::ValuesIn(kInsertCases));

// Leading blanks are skipped, one sign may follow, and reading stops at the first character that
// is no digit: "12abc" gives 12, and " - 3" gives 0 because a blank follows the sign.
TEST(ScoreTextValue, ReadsSignAndLeadingDigits) {
  const struct {
    const char* text;
    std::int32_t value;
  } cases[] = {
      {"", 0},       {"17", 17}, {"   17", 17}, {"+17", 17}, {"-17", -17},
      {"12abc", 12}, {"abc", 0}, {"1 2", 1},    {" - 3", 0}, {"32767", 32767},
  };
  for (const auto& c : cases) EXPECT_EQ(ScoreTextValue(c.text), c.value) << '"' << c.text << '"';
  // Twenty digits do not fit the 32-bit result, so no exact value is required, only one beyond
  // every 16-bit score.
  EXPECT_GT(ScoreTextValue("99999999999999999999"), 32767);
  EXPECT_LT(ScoreTextValue("-99999999999999999999"), -32768);
}

}  // namespace
}  // namespace gibbetry
