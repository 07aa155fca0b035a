// SPDX-License-Identifier: GPL-2.0-or-later
// Listing and printing the word list in programmer mode, through the whole game.
#include <gtest/gtest.h>

#include <string>

#include "HeadlessGame.h"
#include "WholeGame.h"
#include "wordlist/WordListFile.h"

namespace gibbetry {
namespace {

using testing_support::At;

// Words of 14 letters, LONGERWORDSX followed by two letters from A-J: each takes two print
// zones, so three stand on a line.
WordList LongWords(int count) {
  WordList words;
  for (int k = 0; k < count; ++k)
    words.push_back(std::string("LONGERWORDSX") + static_cast<char>('A' + k / 10) + static_cast<char>('A' + k % 10));
  return words;
}

std::string ZoneRow(const std::string& first, const std::string& second, const std::string& third) {
  return first + At(29 - static_cast<int>(first.size()), second) + At(29 - static_cast<int>(second.size()), third);
}

using WordListingTest = testing_support::ProgrammerModeTest;

TEST_F(WordListingTest, ALongListScrollsAndKeepsItsEndAboveThePrompt) {
  const WordList words = LongWords(100);
  const HeadlessResult result = Play(words, "{PgDn}{stop}");
  // 34 rows of words, the prompt's row and the row the cursor went on to have scrolled the
  // first 12 rows of words away.
  EXPECT_EQ(result.Row(23), At(24, "<PRESS ANY KEY TO RETURN TO GAME>"));
  EXPECT_EQ(result.Row(22), words[99]);
  EXPECT_EQ(result.Row(21), ZoneRow(words[96], words[97], words[98]));
  EXPECT_EQ(result.Row(1), ZoneRow(words[36], words[37], words[38]));
  EXPECT_EQ(result.text_dump.find(words[35]), std::string::npos);
}

TEST_F(WordListingTest, ShortWordsStandFiveToALine) {
  const WordList words = {"ANT", "BEE", "CAT", "DOG", "EEL", "FOX"};
  const HeadlessResult result = Play(words, "{PgDn}{stop}");
  EXPECT_EQ(result.Row(1), "ANT           BEE           CAT           DOG           EEL");
  // The empty text with a line end ends the row of FOX; the prompt stands on the next one.
  EXPECT_EQ(result.Row(2), "FOX");
  EXPECT_EQ(result.Row(3), At(24, "<PRESS ANY KEY TO RETURN TO GAME>"));
  EXPECT_EQ(result.Row(4), "");
}

TEST_F(WordListingTest, TheKeyThatEndsTheListingIsTheNextGuessOnTheRestoredScreen) {
  // The reveal of the cheat key is gone: the cells show only the letters found, here the L
  // that ended the listing.
  const HeadlessResult result = Play(LongWords(5), "{PgDn}L{stop}");
  EXPECT_EQ(result.Row(20), At(26, "L"));
  EXPECT_NE(result.Row(1).find("Correct: 1"), std::string::npos) << result.Row(1);
  EXPECT_EQ(result.Row(24).substr(15, 8), " 76     ");
  EXPECT_EQ(result.Row(16), "");
}

TEST_F(WordListingTest, ThePrintoutHoldsTheWordsInZonesWithCrLfLineEnds) {
  const WordList words = {"ANT", "BEE", "CAT", "DOG", "EEL", "FOX", "ABCDEFGHIJKLMN"};
  HeadlessResult result = Play(words, "{PgUp}{stop}", true);
  EXPECT_EQ(result.Row(16), "Turn on printer and press any key to print. ([ESC] to abort)");
  EXPECT_EQ(result.printout, "");

  result = Play(words, "{PgUp}x{stop}", true);
  EXPECT_EQ(result.Row(17), "Printing...done!");
  EXPECT_EQ(result.printout,
            "ANT           BEE           CAT           DOG           EEL\r\n"
            "FOX           ABCDEFGHIJKLMN              \r\n");

  // The key that starts the printing is used up: it is no guess.
  result = Play(words, "{PgUp}x{wait:3}{stop}", true);
  EXPECT_EQ(result.Row(16), "");
  EXPECT_EQ(result.Row(17), "");
  EXPECT_NE(result.Row(1).find("Wrong: 0"), std::string::npos) << result.Row(1);
}

TEST_F(WordListingTest, EscAtThePrinterQuestionPrintsNothingAndDoesNotQuit) {
  const HeadlessResult result = Play({"ANT", "BEE"}, "{PgUp}{Esc}{stop}", true);
  EXPECT_EQ(result.printout, "");
  EXPECT_EQ(result.Row(16), "");
  EXPECT_EQ(result.Row(17), "");
  EXPECT_NE(result.Row(24).find("Input letter >"), std::string::npos) << result.text_dump;
}

TEST_F(WordListingTest, APrinterThatIsNotThereEndsOnTheErrorScreen) {
  const HeadlessResult result = Play({"ANT", "BEE"}, "{PgUp}x{wait:3}", false);
  EXPECT_NE(result.text_dump.find("ERROR NUMBER: 25"), std::string::npos) << result.text_dump;
  EXPECT_EQ(result.exit_status, 1);
}

}  // namespace
}  // namespace gibbetry
