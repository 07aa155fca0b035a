// SPDX-License-Identifier: GPL-2.0-or-later
// Rounds as the player meets them: guesses, repeated letters, ignored keys, taunts that a key
// cuts short, the hanging and the start of the next round.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameTesting.h"
#include "Pitch.h"
#include "game/StartRound.h"
#include "platform/machine/FrontEnd.h"

namespace gibbetry::testing_support {
namespace {

// The neck is the figure's second piece: a short yellow line below the head.
bool NeckDrawn(const HeadlessResult& result) { return result.pixels.At(315, 88) == 14; }

using RoundTest = GameTest;

TEST_F(RoundTest, PageKeysAreTheFirstTwoGuesses) {
  WriteWordList(folder_, {"DRESS"});
  const GameRun run = WatchGame(TitleKeys("bob", "es"));
  EXPECT_EQ(run.result.Row(20), At(35, "    E S S"));
  EXPECT_EQ(run.result.Row(1), "BOB: 3");
  EXPECT_EQ(run.result.Row(24), AlphabetRow("ABCD FGHIJKLMNOPQR TUVWXYZ"));
}

TEST_F(RoundTest, KeysThatAreNoLettersDoNothing) {
  WriteWordList(folder_, {"DRESS"});
  // Digits, space, Enter, Backspace, arrows, other function keys, "[" (code 91) and a byte
  // above 127 (é is 130): no note, no taunt, no point, no letter struck off.
  const GameRun run = WatchGame(TitleKeys() + "7{Space}{Enter}{Backspace}{Up}{Left}{F2}{F11}[é");
  EXPECT_TRUE(run.result.notes.empty());
  EXPECT_EQ(run.pauses.size(), 2u) << "only the two instruction pages paused";
  EXPECT_EQ(run.result.Row(1), "BOB: 0");
  EXPECT_EQ(run.result.Row(24), AlphabetRow(kAlphabet));
}

TEST_F(RoundTest, RightLetterRevealsEveryOccurrenceWithANoteAndAPointEach) {
  WriteWordList(folder_, {"DRESS"});
  const GameRun run = WatchGame(TitleKeys() + "s");
  EXPECT_EQ(run.result.Row(20), At(41, "S S"));
  EXPECT_EQ(run.result.Row(1), "BOB: 2");
  const std::vector<ScheduledNote> notes = run.NotesFrom(0);
  ASSERT_EQ(notes.size(), 2u);
  for (const ScheduledNote& note : notes) EXPECT_NEAR(note.frequency_hz, Pitch('B', 3), 1e-6);
}

struct RepeatCase {
  const char* name;
  const char* word;
  const char* keys;
  const char* status;  // the status row afterwards
  bool head_drawn;
};

// A repeated letter costs a point only from a score above 1, is warned about whatever the
// score, and is never a wrong guess.
TEST_F(RoundTest, RepeatedLetterIsWarnedCostsAPointAboveOneAndDrawsNoPiece) {
  const std::vector<RepeatCase> cases = {
      {"score 5 leaves 4", "AAAAAZ", "AA", "BOB: 4", false},
      {"score 2 leaves 1", "AAZ", "AA", "BOB: 1", false},
      {"score 1 stays", "AZ", "AA", "BOB: 1", false},
      {"lower case is the same letter", "AAAAAZ", "Aa", "BOB: 4", false},
      {"a wrong letter again is no second miss", "AZ", "Qq", "BOB: 0", true},
  };
  for (const RepeatCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteWordList(folder_, {c.word});
    const GameRun run = WatchGame(TitleKeys() + c.keys);
    const std::vector<PauseShot> warnings = run.PausesOf(4);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].Row(16), At(18, "You already picked that letter, try again."));
    EXPECT_EQ(warnings[0].Row(17), At(17, "(you lose a point for not paying attention!)"));
    EXPECT_EQ(warnings[0].Cell(16, 18).foreground, 12);
    EXPECT_EQ(run.result.Row(16), "");
    EXPECT_EQ(run.result.Row(17), "");
    EXPECT_EQ(run.result.Row(1), c.status);
    EXPECT_EQ(HeadDrawn(run.result), c.head_drawn);
    EXPECT_FALSE(NeckDrawn(run.result));
  }
}

TEST_F(RoundTest, KeyDuringTauntEndsItAndIsTheNextGuess) {
  WriteWordList(folder_, {"AB"});
  // Z, a wrong letter, at 0.35 s; A one second later cuts its 3-second taunt short.
  const GameRun run = WatchGame(TitleKeys() + "Z{wait:1}A");
  ASSERT_EQ(run.PausesOf(3).size(), 1u);
  const std::vector<ScheduledNote> notes = run.NotesFrom(0);
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_NEAR(notes[0].frequency_hz, Pitch('B', 0), 1e-6);
  EXPECT_NEAR(notes[1].frequency_hz, Pitch('B', 3), 1e-6);
  EXPECT_NEAR(notes[1].start_s, 1.40, 1e-9);
  EXPECT_EQ(run.result.Row(16), "");
  EXPECT_EQ(run.result.Row(20), At(38, "A"));
}

TEST_F(RoundTest, EveryWrongLetterShowsATauntForThreeSeconds) {
  WriteWordList(folder_, {"AB"});
  const GameRun run = WatchGame(TitleKeys() + "Z");
  const std::vector<PauseShot> taunts = run.PausesOf(3);
  ASSERT_EQ(taunts.size(), 1u);
  const std::string& row = taunts[0].Row(16);
  const std::size_t first = row.find_first_not_of(' ');
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(taunts[0].Cell(16, static_cast<int>(first) + 1).foreground, 12);
  // The taunt's 3 seconds, then one empty look for a key and the run ends at the next.
  EXPECT_NEAR(run.result.end_time_s, KeyTime(7) + 3, 1e-9);
  EXPECT_EQ(run.result.Row(16), "") << "the taunt is blanked after its pause";
  EXPECT_EQ(run.result.Row(24), AlphabetRow("ABCDEFGHIJKLMNOPQRSTUVWXY"));
}

TEST_F(RoundTest, TenthMissTauntsThenHangsFourTimesAndTheNextRoundStartsAtZero) {
  WriteWordList(folder_, {"ABCDEFGHIJK"});
  // One right letter for a point, then ten wrong ones; the last taunt runs its full time.
  const GameRun run = WatchGame(TitleKeys() + "AZYXWVUTSRQ");
  ASSERT_EQ(run.PausesOf(3).size(), 10u);
  EXPECT_NE(run.PausesOf(3).back().Row(16), "");

  const std::vector<PauseShot> verdicts = run.PausesOf(1);
  ASSERT_EQ(verdicts.size(), 8u);
  for (std::size_t i = 0; i < verdicts.size(); ++i) {
    SCOPED_TRACE(i);
    if (i % 2 == 0) {
      EXPECT_EQ(verdicts[i].Row(16), At(24, "òó YOU WERE HUNG OUT TO DRY!! òó"));
      EXPECT_EQ(verdicts[i].Row(17), At(24, "\\/                            \\/"));
      EXPECT_EQ(verdicts[i].Cell(16, 24).foreground, 7);
      EXPECT_EQ(verdicts[i].Row(6), At(44, "- Oh No!"));
      EXPECT_EQ(verdicts[i].Row(1), "BOB: 1") << "the score goes only after the verdict";
    } else {
      EXPECT_EQ(verdicts[i].Row(16), "");
      EXPECT_EQ(verdicts[i].Row(17), "");
    }
  }
  // The next round: score 0, every letter back, no figure, empty cells; its screen covers the
  // verdict's words, and the dump shows what the screen shows.
  EXPECT_EQ(run.result.Row(1), "BOB: 0");
  EXPECT_EQ(run.result.Row(6), "");
  EXPECT_EQ(run.result.Row(24), AlphabetRow(kAlphabet));
  EXPECT_EQ(run.result.Row(20), "");
  EXPECT_FALSE(HeadDrawn(run.result));
}

TEST_F(RoundTest, NinthMissDoesNotEndTheRound) {
  WriteWordList(folder_, {"AB"});
  const GameRun run = WatchGame(TitleKeys() + "ZYXWVUTSR");
  EXPECT_TRUE(run.PausesOf(1).empty());
  EXPECT_EQ(run.result.Row(24), AlphabetRow("ABCDEFGHIJKLMNOPQ"));
}

TEST_F(RoundTest, WordWithAHyphenCanNeverBeCompleted) {
  WriteWordList(folder_, {"AB-C"});
  const GameRun run = WatchGame(TitleKeys() + "ABC");
  EXPECT_TRUE(run.PausesOf(1).empty()) << "no bonus and no hanging";
  EXPECT_EQ(run.result.Row(1), "BOB: 3");
}

// Round set-up on its own: every field of the round gets its starting value, and a changed
// word list makes the round play its last word once.
TEST_F(RoundTest, StartRoundResetsTheRoundAndPlaysTheLastWordAfterTheListChanged) {
  std::vector<std::string> chosen;
  RoundState after;
  std::int16_t remembered_after = 0;
  WatchRoutine(
      "",
      [&](Game& game) {
        game.state.playerName = "BOB";
        game.state.score = 7;
        game.state.words = {"ONE", "TWO", "THREE"};
        game.state.wordCount = 3;
        game.state.rememberedCount = 2;  // a word was added since the last round
        game.round.programmerMode = true;
        game.round.cheatPresses = 1;
        game.round.wrongCount = 4;
        game.round.correctCount = 2;
        game.round.roundOver = true;
        game.round.picked.fill(true);
        game.round.lastKey = "Q";
        game.round.letterIndex = 17;
        game.round.remainingLetters = "";
        StartRound(game);
        chosen.push_back(game.round.secretWord);
        after = game.round;
        remembered_after = game.state.rememberedCount;
        StartRound(game);  // the random source (fixed below at 0) now picks entry 1
        chosen.push_back(game.round.secretWord);
      },
      0.0);
  EXPECT_EQ(chosen, (std::vector<std::string>{"THREE", "ONE"}));
  EXPECT_EQ(remembered_after, 3);
  EXPECT_EQ(after.wordLength, 5);
  EXPECT_EQ(after.revealed, "     ");
  EXPECT_EQ(after.remainingLetters, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  EXPECT_TRUE(std::none_of(after.picked.begin(), after.picked.end(), [](bool p) { return p; }));
  EXPECT_EQ(after.wrongCount, 0);
  EXPECT_EQ(after.correctCount, 0);
  EXPECT_FALSE(after.roundOver);
  EXPECT_FALSE(after.programmerMode);
  EXPECT_EQ(after.cheatPresses, 0);
  EXPECT_EQ(after.lastKey, "");
  EXPECT_EQ(after.letterIndex, 0);
}

TEST_F(RoundTest, RandomChoiceCoversTheWholeList) {
  for (const auto& [fraction, expected] :
       std::vector<std::pair<double, std::string>>{{0.0, "ONE"}, {0.34, "TWO"}, {0.999999, "THREE"}}) {
    std::string chosen;
    WatchRoutine(
        "",
        [&](Game& game) {
          game.state.words = {"ONE", "TWO", "THREE"};
          game.state.wordCount = game.state.rememberedCount = 3;
          StartRound(game);
          chosen = game.round.secretWord;
        },
        fraction);
    EXPECT_EQ(chosen, expected) << fraction;
  }
}

TEST_F(RoundTest, ListWithoutWordsIsAFailureNotARoundOfGarbage) {
  const GameRun run = WatchRoutine("", [](Game& game) { StartRound(game); });
  EXPECT_EQ(run.result.exit_status, 1) << "the platform's fatal report";
  EXPECT_NE(run.result.text_dump.find("the word list holds no word to play"), std::string::npos);
}

}  // namespace
}  // namespace gibbetry::testing_support
