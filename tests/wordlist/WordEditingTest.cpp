// SPDX-License-Identifier: GPL-2.0-or-later
// Word editing in programmer mode, played through the whole game on the headless machine.
#include <gtest/gtest.h>

#include <string>

#include "GameFiles.h"
#include "HeadlessGame.h"
#include "TestFolder.h"
#include "WholeGame.h"
#include "state/GameState.h"
#include "highscores/HighScoreFile.h"
#include "screens/ErrorScreen.h"
#include "wordlist/WordEditing.h"
#include "wordlist/WordListFile.h"

namespace gibbetry {
namespace {

using testing_support::At;
using testing_support::TestFolder;
using testing_support::WordListFileBytes;

using WordEditingTest = testing_support::ProgrammerModeTest;

// Plays word editing through key scripts and checks the screen rows and the bytes of the word list
// file. Play writes the given words, runs the keys and returns the final screen, where rows 16 and
// 17 hold prompts and messages and row 1 the status. A script that ends in {stop} shows the screen
// at that moment, so several tests play the same keys twice, without and with a wait, to see a
// message come and go. The last test calls AddWord and DeleteWord directly, because it must remove
// the file in between.
TEST_F(WordEditingTest, AnAddedWordIsTrimmedUpperCasedAddedLastAndPlayedInTheNextRound) {
  // Solve DOG, let the win messages pass, then guess the first letter of the next word.
  const HeadlessResult result = Play({"DOG"}, "{Ins}  cat  {Enter}{Enter}DOG{wait:10}C");
  EXPECT_EQ(ListFile(), WordListFileBytes({"DOG", "CAT"}));
  EXPECT_EQ(result.Row(20), At(37, "C"));
}

TEST_F(WordEditingTest, TheQuestionAndMessagesOfAnAddition) {
  // No answer is typed, yet row 17 ends in Y: the answer field comes filled in, and this is why a
  // bare {Enter} confirms in the other scripts.
  HeadlessResult result = Play({"DOG"}, "{Ins}cat{Enter}{stop}");
  EXPECT_EQ(result.Row(16), "Enter new word> cat");
  EXPECT_EQ(result.Row(17), "Are you sure [Y/N]: Y");
  // Row 24 still shows the code of the Ins key; the letters typed at the prompt have not replaced
  // it.
  EXPECT_EQ(result.Row(24).substr(15, 8), " 0 + 82 ");

  // "done!" follows the update message while the status row already counts the new word.
  result = Play({"DOG"}, "{Ins}cat{Enter}{Enter}{stop}");
  EXPECT_EQ(result.Row(16), "Updating GIBBETRY.WDS file...done!");
  EXPECT_EQ(result.Row(17), "");
  EXPECT_NE(result.Row(1).find("Words: 2"), std::string::npos) << result.Row(1);

  // A second later both rows are blank again.
  result = Play({"DOG"}, "{Ins}cat{Enter}{Enter}{wait:1.5}{stop}");
  EXPECT_EQ(result.Row(16), "");
  EXPECT_EQ(result.Row(17), "");
}

TEST_F(WordEditingTest, OnlyNCancelsTheConfirmation) {
  struct Case {
    const char* answer_keys;
    bool added;
  };
  // {Backspace} clears the Y that is already in the field. A lone N cancels in either case and
  // with blanks around it; NO, an empty answer and the untouched Y all add the word.
  const Case cases[] = {
      {"{Backspace}n{Enter}", false}, {"{Backspace} N {Enter}", false},
      {"{Backspace}NO{Enter}", true}, {"{Enter}", true},
      {"{Backspace}y{Enter}", true},  {"{Backspace}{Enter}", true},
  };
  for (const Case& c : cases) {
    // The wait lets the messages of an addition run out, so both rows are blank whichever way the
    // answer went.
    const HeadlessResult result = Play({"DOG"}, std::string("{Ins}cat{Enter}") + c.answer_keys + "{wait:2}{stop}");
    EXPECT_EQ(ListFile(), WordListFileBytes(c.added ? WordList{"DOG", "CAT"} : WordList{"DOG"})) << c.answer_keys;
    EXPECT_EQ(result.Row(16), "") << c.answer_keys;
    EXPECT_EQ(result.Row(17), "") << c.answer_keys;
  }
}

TEST_F(WordEditingTest, AnEmptyEntryCancelsWithoutAQuestion) {
  // The three blanks are trimmed to nothing, and one {Enter} is enough because no question
  // follows.
  const HeadlessResult result = Play({"DOG"}, "{Ins}   {Enter}{stop}");
  EXPECT_EQ(result.Row(16), "");
  EXPECT_EQ(result.Row(17), "");
  EXPECT_EQ(ListFile(), WordListFileBytes({"DOG"}));
}

TEST_F(WordEditingTest, ADuplicateIsRefusedOnlyAfterTheConfirmation) {
  // Stops at the question: "cat" is already listed as CAT, but nothing on the screen says so yet.
  // The second run confirms and gets the refusal.
  HeadlessResult result = Play({"DOG", "CAT"}, "{Ins}cat{Enter}{stop}");
  EXPECT_EQ(result.Row(17), "Are you sure [Y/N]: Y");
  result = Play({"DOG", "CAT"}, "{Ins}cat{Enter}{Enter}{stop}");
  EXPECT_EQ(result.Row(16), "Word already exists.");
  EXPECT_EQ(result.Row(17), "");
  EXPECT_EQ(ListFile(), WordListFileBytes({"DOG", "CAT"}));
}

TEST_F(WordEditingTest, AWordTheFileOrTheScreenCannotHoldIsRefusedBeforeAnyQuestion) {
  struct Case {
    std::string typed;
    std::string message;
  };
  // The 39 letters are one more than the screen's limit of 38, so this case pins the exact
  // boundary.
  const Case cases[] = {
      {"bob-", "Word not added: a \"-\" not followed by a letter cannot be stored."},
      {"re:x", "Word not added: a \":\" not followed by a space cannot be stored."},
      {std::string(39, 'x'), "Word not added: it has 39 characters; the screen shows at most 38."},
  };
  for (const Case& c : cases) {
    // A single {Enter} brings the refusal, and row 17 stays blank because the question is never
    // put.
    HeadlessResult result = Play({"DOG"}, "{Ins}" + c.typed + "{Enter}{stop}");
    EXPECT_EQ(result.Row(16), c.message);
    EXPECT_EQ(result.Row(17), "");
    result = Play({"DOG"}, "{Ins}" + c.typed + "{Enter}{wait:2.5}{stop}");
    EXPECT_EQ(result.Row(16), "");
    EXPECT_EQ(ListFile(), WordListFileBytes({"DOG"}));
  }
}

TEST_F(WordEditingTest, AWordOfOtherCharactersIsAddedAsTyped) {
  // The outer blank goes and the letters become capitals, while the inner blanks and the digit
  // stay.
  Play({"DOG"}, "{Ins} ice cream 2{Enter}{Enter}{wait:2}{stop}");
  EXPECT_EQ(ListFile(), WordListFileBytes({"DOG", "ICE CREAM 2"}));
}

// One deletion: the list before it, the keys typed at the prompt and the list expected after it.
// The size of `after` is also the word count expected in the status row.
struct DeleteCase {
  const char* what;
  WordList before;
  const char* typed;
  WordList after;
  const char* message;  // on row 16 while the last wait runs
};

TEST_F(WordEditingTest, DeletingRemovesTheFirstMatchOnlyAndKeepsTheOrder) {
  // With CAT listed twice, removing the first leaves ANT, BEE, CAT, DOG; removing the second would
  // leave ANT, CAT, BEE, DOG, so the order tells which one went. The last two cases expect the
  // list unchanged.
  const DeleteCase cases[] = {
      {"from the middle of five",
       {"ANT", "BEE", "CAT", "DOG", "EEL"},
       " cat ",
       {"ANT", "BEE", "DOG", "EEL"},
       "Word found!  Deleting...done!"},
      {"the last of five",
       {"ANT", "BEE", "CAT", "DOG", "EEL"},
       "EEL",
       {"ANT", "BEE", "CAT", "DOG"},
       "Word found!  Deleting...done!"},
      {"a word that occurs twice",
       {"ANT", "CAT", "BEE", "CAT", "DOG"},
       "cat",
       {"ANT", "BEE", "CAT", "DOG"},
       "Word found!  Deleting...done!"},
      {"a missing word", {"ANT", "BEE", "CAT"}, "yak", {"ANT", "BEE", "CAT"}, "Word not found."},
      {"the only word", {"ANT"}, "ant", {"ANT"}, "The last word of the list cannot be deleted."},
  };
  for (const DeleteCase& c : cases) {
    // The second {Enter} accepts the Y already in the field. A missing word and the only word go
    // through the question as well, and their messages come after it.
    HeadlessResult result = Play(c.before, std::string("{Del}") + c.typed + "{Enter}{Enter}{stop}");
    EXPECT_EQ(result.Row(16), c.message) << c.what;
    EXPECT_EQ(ListFile(), WordListFileBytes(c.after)) << c.what;
    // The status row shows the count the game holds in memory, checked apart from the file so that
    // the two cannot drift.
    EXPECT_NE(result.Row(1).find("Words: " + std::to_string(c.after.size())), std::string::npos) << c.what;
    result = Play(c.before, std::string("{Del}") + c.typed + "{Enter}{Enter}{wait:2.5}{stop}");
    EXPECT_EQ(result.Row(16), "") << c.what;
    EXPECT_EQ(ListFile(), WordListFileBytes(c.after)) << c.what;
  }
}

TEST_F(WordEditingTest, DeletingAsksFirstAndNCancels) {
  // The wording differs from that of an addition, "Are you sure? [Y/N] Y" against "Are you sure
  // [Y/N]: Y", and each is compared to the letter.
  HeadlessResult result = Play({"ANT", "BEE"}, "{Del}ant{Enter}{stop}");
  EXPECT_EQ(result.Row(16), "Enter word to delete> ant");
  EXPECT_EQ(result.Row(17), "Are you sure? [Y/N] Y");
  result = Play({"ANT", "BEE"}, "{Del}ant{Enter}{Backspace}n{Enter}{stop}");
  EXPECT_EQ(result.Row(16), "");
  EXPECT_EQ(result.Row(17), "");
  EXPECT_EQ(ListFile(), WordListFileBytes({"ANT", "BEE"}));
}

TEST_F(WordEditingTest, AKeyPressedDuringAWaitEndsItAndIsTheNextGuess) {
  // Z ends the wait after "Word not found." at once and is then played: a wrong letter.
  const HeadlessResult result = Play({"ANT", "BEE"}, "{Del}yak{Enter}{Enter}Z{stop}");
  EXPECT_NE(result.Row(1).find("Wrong: 1"), std::string::npos) << result.Row(1);
  EXPECT_EQ(result.Row(24).find('Z'), std::string::npos) << result.Row(24);
}

TEST_F(WordEditingTest, AnOrdinaryKeyShowsItsCodeAndIsStillAGuess) {
  // The key is a lower-case a, but the code shown is 65, that of the capital; 97 would be the code
  // as typed. DOG has no A, so the guess counts as wrong.
  const HeadlessResult result = Play({"DOG"}, "a{stop}");
  EXPECT_EQ(result.Row(24).substr(15, 8), " 65     ");
  EXPECT_NE(result.Row(1).find("Wrong: 1"), std::string::npos) << result.Row(1);
}

TEST(WordEditingFailureTest, AWordListFileThatVanishedEndsAnAdditionOrADeletionOnTheErrorScreen) {
  struct Case {
    const char* what;
    void (*operation)(Game&);
    const char* keys;
  };
  // These keys hold no {Ins} or {Del}, since the operation is called directly and starts at its
  // own prompt.
  const Case cases[] = {{"add", AddWord, "cat{Enter}{Enter}"}, {"delete", DeleteWord, "dog{Enter}{Enter}"}};
  for (const Case& c : cases) {
    TestFolder folder;
    folder.Write(kWordListFileName, WordListFileBytes({"DOG", "ANT"}));
    // Any text will do here: the file is only compared with itself afterwards, to show that the
    // error path did not rewrite it.
    const std::string high_scores = "high scores as they were\r\n";
    folder.Write(kHighScoreFileName, high_scores);
    HeadlessOptions options;
    options.keys = c.keys;
    const HeadlessResult result =
        RunHeadless(folder.Path(), options, [&](ConsoleServices& console, DeviceServices& devices) {
          Game game(console, devices);
          // The order matters: the list must load while its file still exists, and the trap must
          // be set before the operation fails, so that HandleRuntimeError brings up the error
          // screen.
          LoadWordList(game);
          devices.SetErrorTrap([&game] { HandleRuntimeError(game); });
          std::filesystem::remove(folder / kWordListFileName);
          c.operation(game);
        });
    EXPECT_EQ(result.exit_status, 1) << c.what;
    // 53 is the BASIC error number for "File not found".
    EXPECT_NE(result.text_dump.find("ERROR NUMBER: 53"), std::string::npos) << c.what << "\n" << result.text_dump;
    EXPECT_EQ(folder.Read(kHighScoreFileName), high_scores) << c.what;
    // The failed change must not leave a new list file behind.
    EXPECT_FALSE(folder.Exists(kWordListFileName)) << c.what;
  }
}

}  // namespace
}  // namespace gibbetry
