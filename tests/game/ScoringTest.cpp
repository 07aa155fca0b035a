// SPDX-License-Identifier: GPL-2.0-or-later
// The end of a round: the bonus table, the four-times messages, the tunes and the score.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTesting.h"
#include "Pitch.h"
#include "game/Guesses.h"
#include "game/RoundEnd.h"
#include "game/Score.h"
#include "presentation/Taunts.h"

namespace gibbetry::testing_support {
namespace {

using ScoringTest = GameTest;

// Each of the four announcements is shown for a second and blanked for a second.
void ExpectFourTimes(const GameRun& run, const std::string& row16, const std::string& row17 = "") {
  const std::vector<PauseShot> shots = run.PausesOf(1);
  ASSERT_EQ(shots.size(), 8u);
  for (std::size_t i = 0; i < shots.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(shots[i].Row(16), i % 2 == 0 ? row16 : "");
    EXPECT_EQ(shots[i].Row(17), i % 2 == 0 ? row17 : "");
  }
}

TEST_F(ScoringTest, FiveLetterWordWithoutAMissScores21WithTheDoubleBonus) {
  WriteWordList(folder_, {"BREAD"});
  const GameRun run = WatchGame(TitleKeys() + "BREAD");
  ExpectFourTimes(run, At(28, "!! DOUBLE BONUS = 16 !!"));
  const PauseShot shown = run.PausesOf(1).front();
  EXPECT_EQ(shown.Cell(16, 28).foreground, 10);
  EXPECT_EQ(shown.Row(20), At(35, "B R E A D"));
  EXPECT_EQ(shown.Row(1), "BOB: 21");
  EXPECT_EQ(run.result.Row(1), "BOB: 21") << "the next round keeps the score";
  EXPECT_EQ(run.result.Row(20), "");
}

struct BonusRow {
  const char* word;
  const char* wrong_letters;
  std::string message;  // row 16 as shown
  const char* status;   // letters plus bonus
};

TEST_F(ScoringTest, BonusTableRowByRow) {
  const std::vector<BonusRow> rows = {
      {"ABCDE", "", At(28, "!! DOUBLE BONUS = 16 !!"), "BOB: 21"},
      {"ABCDE", "Z", At(33, "! BONUS = 7 !"), "BOB: 12"},
      {"ABCDE", "ZYXW", At(33, "! BONUS = 4 !"), "BOB: 9"},
      {"ABCDE", "ZYXWVUTS", At(24, "* SORRY, NO BONUS THIS ROUND *"), "BOB: 5"},
      {"ABC", "ZYXWVUTSR", At(24, "* SORRY, NO BONUS THIS ROUND *"), "BOB: 3"},
      {"ABCDEFGHIJKL", "ZYXWVUTSR", At(33, "! BONUS = 6 !"), "BOB: 18"},
  };
  for (const BonusRow& row : rows) {
    SCOPED_TRACE(std::string(row.word) + " after " + row.wrong_letters);
    WriteWordList(folder_, {row.word});
    const GameRun run = WatchGame(TitleKeys() + row.wrong_letters + row.word);
    ExpectFourTimes(run, row.message);
    EXPECT_EQ(run.result.Row(1), row.status);
  }
}

TEST_F(ScoringTest, KeyDuringTheBonusEndsOnlyThatPauseAndIsTheNextRoundsFirstGuess) {
  WriteWordList(folder_, {"AB"});
  // A at 0.35 s, B at 0.40 s wins; Z at 0.95 s cuts the first second short. The other seven
  // pauses run in full, so the next round starts, and plays Z, at 7.95 s.
  const GameRun run = WatchGame(TitleKeys() + "AB{wait:0.5}Z");
  ExpectFourTimes(run, At(28, "!! DOUBLE BONUS = 10 !!"));
  const std::vector<ScheduledNote> after_tune = run.NotesFrom(2);
  ASSERT_EQ(after_tune.size(), 1u);
  EXPECT_NEAR(after_tune[0].frequency_hz, Pitch('B', 0), 1e-6);
  EXPECT_NEAR(after_tune[0].start_s, 7.95, 1e-9);
  EXPECT_EQ(run.result.Row(1), "BOB: 12");
  EXPECT_EQ(run.result.Row(24), AlphabetRow("ABCDEFGHIJKLMNOPQRSTUVWXY"));
}

// The notes of music strings: a note of length 1/n at a tempo lasts 240 / (tempo x n) seconds
// and sounds for the first 7/8 of it; in the background each starts when the one before ends.
struct Note {
  char name;
  int octave;
  int length;
  int tempo;
};

void ExpectNotes(const std::vector<ScheduledNote>& heard, double start_s, const std::vector<Note>& expected) {
  ASSERT_EQ(heard.size(), expected.size());
  double at_s = start_s;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    const double length_s = 240.0 / (expected[i].tempo * expected[i].length);
    EXPECT_NEAR(heard[i].frequency_hz, Pitch(expected[i].name, expected[i].octave), 1e-6);
    EXPECT_NEAR(heard[i].start_s, at_s, 1e-9);
    EXPECT_NEAR(heard[i].sounding_s, length_s * 7 / 8, 1e-9);
    at_s += length_s;
  }
}

TEST_F(ScoringTest, WinPlaysTheVictoryTuneBehindTheLettersNotes) {
  WriteWordList(folder_, {"AB"});
  const GameRun run = WatchGame(TitleKeys() + "AB");
  // "MB O3 T255 L8 B" for each letter from 0.35 s, then "MB T200 O3 L8 C D E L4 G L8 E L2 G".
  ExpectNotes(run.result.notes, KeyTime(7),
              {{'B', 3, 8, 255},
               {'B', 3, 8, 255},
               {'C', 3, 8, 200},
               {'D', 3, 8, 200},
               {'E', 3, 8, 200},
               {'G', 3, 4, 200},
               {'E', 3, 8, 200},
               {'G', 3, 2, 200}});
}

TEST_F(ScoringTest, HangingPlaysTheLamentAtTheTempoOfTheWrongLetterNote) {
  WriteWordList(folder_, {"AB"});
  const GameRun run = WatchGame(TitleKeys() + "ZYXWVUTSRQ");
  // Ten times "MB O0 T255 L2 B" from 0.35 s, then "MB O3 L3 G E L8 A L3 G E", which names
  // no tempo and so keeps 255.
  std::vector<Note> expected(10, Note{'B', 0, 2, 255});
  for (const Note& note :
       std::vector<Note>{{'G', 3, 3, 255}, {'E', 3, 3, 255}, {'A', 3, 8, 255}, {'G', 3, 3, 255}, {'E', 3, 3, 255}})
    expected.push_back(note);
  ExpectNotes(run.result.notes, KeyTime(7), expected);
}

// A long game could pass the 16-bit limit: the score stops at 32767 instead of wrapping.
TEST_F(ScoringTest, ScoreStopsAt32767) {
  std::vector<std::int16_t> scores;
  WatchRoutine("", [&](Game& game) {
    LoadTaunts(game);
    game.state.playerName = "BOB";
    game.state.score = kMaxScore - 1;
    game.round.secretWord = "AAB";
    game.round.wordLength = 3;
    game.round.revealed = "   ";
    game.round.remainingLetters = kAlphabet;
    game.round.lastKey = "A";
    game.round.letterIndex = 1;
    EvaluateGuess(game);  // two points, one of them past the limit
    scores.push_back(game.state.score);
    game.round.lastKey = "B";
    game.round.letterIndex = 2;
    EvaluateGuess(game);
    CheckRoundEnd(game);  // the double bonus on top
    scores.push_back(game.state.score);
  });
  EXPECT_EQ(scores, (std::vector<std::int16_t>{kMaxScore, kMaxScore}));
}

}  // namespace
}  // namespace gibbetry::testing_support
