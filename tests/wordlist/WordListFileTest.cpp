// SPDX-License-Identifier: GPL-2.0-or-later
#include "wordlist/WordListFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GameFiles.h"
#include "HeadlessGame.h"
#include "codec/TextCodec.h"

namespace gibbetry {
namespace {

using testing_support::Bytes;
using testing_support::RunRoutine;
using testing_support::SaveWordList;
using testing_support::TestFolder;

// CAT, DOG, BIRD, FISH and NEWT as the codec packs them.
const std::string kCat = Bytes({150, 52});
const std::string kDog = Bytes({36, 47, 39});
const std::string kBird = Bytes({216, 50, 36});
const std::string kFish = Bytes({181, 174});
const std::string kNewt = Bytes({128, 55, 52});

// The count line decides how much is read: FISH and NEWT lie beyond the count of 3 and are
// ignored. The next save writes the list from memory, so those two lines are then gone from the
// file as well.
TEST(WordListFileTest, ACountOfThreeReadsThreeOfFiveLinesAndTheSaveWritesOnlyThose) {
  TestFolder folder;
  folder.Write(kWordListFileName,
               " 3 \r\n" + kCat + "\r\n" + kDog + "\r\n" + kBird + "\r\n" + kFish + "\r\n" + kNewt + "\r\n");
  WordList words;
  std::int16_t count = 0;
  const HeadlessResult result = RunRoutine(folder.Path(), "", [&](Game& game) {
    LoadWordList(game);
    // The game is at hand only inside the routine, so what the checks below need is copied out
    // first, and before the save.
    words = game.state.words;
    count = game.state.wordCount;
    SaveWordList(game);
  });
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(words, (WordList{"CAT", "DOG", "BIRD"}));
  EXPECT_EQ(count, 3);
  EXPECT_EQ(folder.Read(kWordListFileName), " 3 \r\n" + kCat + "\r\n" + kDog + "\r\n" + kBird + "\r\n");
}

TEST(WordListFileTest, ALastLineWithoutItsLineEndStillReads) {
  TestFolder folder;
  // DOG has no CR LF after it. The game accepts that, while the soak's SplitLines reports it as a
  // problem.
  folder.Write(kWordListFileName, " 2 \r\n" + kCat + "\r\n" + kDog);
  WordList words;
  RunRoutine(folder.Path(), "", [&](Game& game) {
    LoadWordList(game);
    words = game.state.words;
  });
  EXPECT_EQ(words, (WordList{"CAT", "DOG"}));
}

TEST(WordListFileTest, WordsWithSpacesAndHyphensComeBackFromTheFile) {
  // A space packed alone is byte 0, which the line reader keeps.
  TestFolder folder;
  // "B C" is the word that puts a blank alone between single letters; the others mix blanks,
  // hyphens and digits in longer runs.
  const WordList typed = {"B C", "ICE CREAM", "JACK-IN-THE-BOX", "R2 D2", "X"};
  WordList read_back;
  RunRoutine(folder.Path(), "", [&](Game& game) {
    game.state.words = typed;
    // The count is a field of its own beside the list, so a test that fills the words by hand must
    // set both.
    game.state.wordCount = static_cast<std::int16_t>(typed.size());
    SaveWordList(game);
    // The state is wiped between saving and loading; otherwise the words typed in above could pass
    // for words read back.
    game.state = GameState{};
    LoadWordList(game);
    read_back = game.state.words;
  });
  EXPECT_EQ(read_back, typed);
  // Makes sure the zero byte really is in the file, with the line's CR LF after the word, so that
  // the test cannot pass without meeting the case it is about.
  EXPECT_NE(folder.Read(kWordListFileName).find(Bytes({34, 0, 35, 13, 10})), std::string::npos);
}

// A file that must be refused. `message` is the general error and `detail` the line that follows
// it in the report; `what` names the case when a check fails.
struct RefusedFile {
  const char* what;
  std::string bytes;
  const char* message;
  std::string detail;
};

TEST(WordListFileTest, AFileTheGameCannotPlayFromIsRefusedWithItsProblemAndLeftAlone) {
  // The long first line shows how the wrap is worked out: 65 characters stand before the quoted
  // text, so 15 of the x's fill the row to column 80 and 25 go to the next. That makes 40 of the
  // 500, followed by three dots. The count of 40000 is refused for its size before the single word
  // line matters, and the 39 characters are one above the screen's limit.
  const RefusedFile cases[] = {
      {"count 0", " 0 \r\n" + kCat + "\r\n", "Illegal function call",
       "GIBBETRY.WDS: the first line gives 0 words; a word list needs at least one"},
      {"negative count", "-2 \r\n" + kCat + "\r\n", "Illegal function call",
       "GIBBETRY.WDS: the first line gives -2 words; a word list needs at least one"},
      {"count not a number", "many\r\n" + kCat + "\r\n", "Illegal function call",
       "GIBBETRY.WDS: the first line should be the number of words, not \"many\""},
      {"lines ended by LF alone", " 2 \n" + kCat + "\n" + kDog + "\n", "Illegal function call",
       "GIBBETRY.WDS: its lines end in LF alone; the game reads lines that end in CR LF"},
      // Only its start is quoted; the report wraps at column 80.
      {"a long first line that is no number", std::string(500, 'x') + "\r\n" + kCat + "\r\n", "Illegal function call",
       "GIBBETRY.WDS: the first line should be the number of words, not \"" + std::string(15, 'x') + "\n" +
           std::string(25, 'x') + "...\""},
      {"count past 16 bits", " 40000 \r\n" + kCat + "\r\n", "Illegal function call",
       "GIBBETRY.WDS: the first line gives 40000 words; the game holds at most 32767"},
      {"count above the lines present", " 5 \r\n" + kCat + "\r\n" + kDog + "\r\n" + kBird + "\r\n",
       "Input past end of file", "GIBBETRY.WDS ends after 3 words, but 5 were expected"},
      {"one word line short of two", " 2 \r\n" + kCat + "\r\n", "Input past end of file",
       "GIBBETRY.WDS ends after 1 word, but 2 were expected"},
      {"a count of one and no word line", " 1 \r\n", "Input past end of file",
       "GIBBETRY.WDS ends after 0 words, but 1 was expected"},
      {"empty file", "", "Input past end of file",
       "GIBBETRY.WDS is empty; its first line should give the number of words"},
      {"a word too long for the screen", " 2 \r\n" + kCat + "\r\n" + std::string(39, '!') + "\r\n",
       "Illegal function call", "GIBBETRY.WDS, line 3: it has 39 characters; the screen shows at most 38"},
      {"an empty word", " 2 \r\n\r\n" + kCat + "\r\n", "Illegal function call",
       "GIBBETRY.WDS, line 2: an empty word cannot be played"},
  };
  for (const RefusedFile& c : cases) {
    TestFolder folder;
    folder.Write(kWordListFileName, c.bytes);
    // Set only after LoadWordList returns, so it stays false when the refusal ends the run inside
    // the call.
    bool loaded = false;
    const HeadlessResult result = RunRoutine(folder.Path(), "", [&](Game& game) {
      LoadWordList(game);
      loaded = true;
    });
    EXPECT_FALSE(loaded) << c.what;
    EXPECT_EQ(result.exit_status, 1) << c.what;
    // Message and detail must stand on adjoining lines, and the closing line break makes sure
    // nothing follows the detail on its line.
    EXPECT_NE(result.text_dump.find(std::string(c.message) + "\n" + c.detail + "\n"), std::string::npos)
        << c.what << "\n"
        << result.text_dump;
    // A refused file must keep its bytes, so that its owner can still mend it.
    EXPECT_EQ(folder.Read(kWordListFileName), c.bytes) << c.what;
  }
}

TEST(WordListFileTest, AMissingFileIsFileNotFound) {
  TestFolder folder;
  // Nothing was written to the new folder, so the load meets no file at all.
  const HeadlessResult result = RunRoutine(folder.Path(), "", [](Game& game) { LoadWordList(game); });
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_NE(result.text_dump.find("File not found"), std::string::npos) << result.text_dump;
}

TEST(WordListFileTest, AnEmptyListIsNeverWritten) {
  TestFolder folder;
  // A good file is put there first, and the game never loads it, so its list is empty at the save.
  // The file's unchanged bytes then show that the refusal comes before anything is overwritten.
  folder.Write(kWordListFileName, " 1 \r\n" + kCat + "\r\n");
  const HeadlessResult result = RunRoutine(folder.Path(), "", [](Game& game) { SaveWordList(game); });
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_NE(result.text_dump.find("GIBBETRY.WDS: a word list needs at least one word; nothing was written"),
            std::string::npos)
      << result.text_dump;
  EXPECT_EQ(folder.Read(kWordListFileName), " 1 \r\n" + kCat + "\r\n");
}

// The file as a fresh save of `words` writes it.
std::string SavedFile(const TestFolder& scratch, const WordList& words) {
  // The save goes to the scratch folder, so the expected bytes are made without touching the file
  // under test.
  RunRoutine(scratch.Path(), "", [&](Game& game) { WriteWordListFile(game.devices, kWordListFileName, words); });
  return scratch.Read(kWordListFileName);
}

TEST(ChangeWordListTest, EveryChangeWritesTheWholeListAsAFreshSaveWould) {
  // Each change keeps the lines of the words before and after the part it alters: the words
  // repeated and the changes at either end show a line kept for the wrong word.
  struct Change {
    const char* what;
    std::function<void(WordList&)> apply;
  };
  // The changes build on one another, so their order and indexes belong together. The first three
  // turn CAT, DOG, BIRD, CAT, FISH into DOG, BIRD, FISH, JACK-IN-THE-BOX; the next adds the last
  // word a second time, which gives "delete one of the two alike" its pair.
  const Change changes[] = {
      {"add at the end", [](WordList& w) { w.push_back("JACK-IN-THE-BOX"); }},
      {"delete the first of two", [](WordList& w) { w.erase(w.begin()); }},
      {"delete in the middle", [](WordList& w) { w.erase(w.begin() + 2); }},
      {"add the last word again", [](WordList& w) { w.push_back(w.back()); }},
      {"delete one of the two alike", [](WordList& w) { w.pop_back(); }},
      {"add a word met before", [](WordList& w) { w.push_back("DOG"); }},
      {"replace one", [](WordList& w) { w[1] = "ICE CREAM"; }},
      {"add at the start", [](WordList& w) { w.insert(w.begin(), "X"); }},
  };
  TestFolder folder;
  TestFolder scratch;
  WordList expected = {"CAT", "DOG", "BIRD", "CAT", "FISH"};
  folder.Write(kWordListFileName, SavedFile(scratch, expected));
  RunRoutine(folder.Path(), "", [&](Game& game) {
    LoadWordList(game);
    for (const Change& change : changes) {
      // The same change is made to the test's own list and, through ChangeWordList, to the game's.
      // Memory and file are compared after each step, so a failure names the change that caused
      // it.
      change.apply(expected);
      ChangeWordList(game, [&](WordList& words) {
        change.apply(words);
        return true;
      });
      EXPECT_EQ(game.state.words, expected) << change.what;
      EXPECT_EQ(folder.Read(kWordListFileName), SavedFile(scratch, expected)) << change.what;
    }
  });
}

TEST(ChangeWordListTest, AFileChangedByAnotherProgramSinceTheLastChangeIsReadAfresh) {
  TestFolder folder;
  TestFolder scratch;
  folder.Write(kWordListFileName, SavedFile(scratch, {"CAT", "DOG"}));
  // Makes a change that appends one word. The closure keeps just the pointer, which is enough
  // because the words passed in are string literals.
  const auto add = [](const char* word) {
    return [word](WordList& words) {
      words.push_back(word);
      return true;
    };
  };
  // Three words, as many as the list has once BIRD joins CAT and DOG, so a comparison of counts
  // alone would miss the swap.
  const std::string same_count_other_words = SavedFile(scratch, {"NEWT", "FISH", "BIRD"});
  RunRoutine(folder.Path(), "", [&](Game& game) {
    LoadWordList(game);
    ChangeWordList(game, add("BIRD"));
    folder.Write(kWordListFileName, same_count_other_words);
    ChangeWordList(game, add("EMU"));
    // EMU follows the words of the swapped file; CAT, DOG and BIRD from the earlier list are gone.
    EXPECT_EQ(game.state.words, (WordList{"NEWT", "FISH", "BIRD", "EMU"}));
    // The same lines under a count the lines no longer meet: refused, as at the start.
    folder.Write(kWordListFileName, " 9 " + folder.Read(kWordListFileName).substr(3));
    // With four words the file starts with " 4 ", so substr(3) drops exactly the old count and " 9
    // " takes its place. Nine words are promised and four are there, so OWL is not added.
    ChangeWordList(game, add("OWL"));
  });
  // The count of 9 is still in the file, so the refused change wrote nothing over it.
  EXPECT_EQ(folder.Read(kWordListFileName).substr(0, 4), " 9 \r");
}

TEST(ParseWordCountTest, TakesAWholeNumberWithOuterBlanks) {
  struct Case {
    const char* field;
    std::int16_t count;
  };
  // 32767 is the largest count taken, the top of a signed 16-bit number; a plus sign is allowed.
  for (const Case c : {Case{" 120 ", 120}, Case{"1", 1}, Case{"+7", 7}, Case{"32767", 32767}}) {
    const CountReading reading = ParseWordCount(c.field);
    EXPECT_EQ(reading.count, c.count) << c.field;
    EXPECT_EQ(reading.problem, "") << c.field;
  }
  // An empty `problem` is the sign of success, so each of these must give some text. 32768 is one
  // past the limit, and the numbers of eleven digits do not fit 32 bits either.
  for (const char* field : {"", "   ", "3 5", "3x", "x3", "1.5", "-99999999999", "99999999999", "32768"})
    EXPECT_NE(ParseWordCount(field).problem, "") << field;
  // The number is quoted with all its digits although it is far out of range, and it is reported
  // as too few words, just as -2 is.
  EXPECT_EQ(ParseWordCount("-99999999999").problem,
            "the first line gives -99999999999 words; a word list needs at least one");
}

}  // namespace
}  // namespace gibbetry
