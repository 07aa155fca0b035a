/*
 * Runs the word tool's make, list and check commands in-process and compares exit status, output,
 * error text and written files with exact expectations. Input goes into a fresh TestFolder, Tool
 * hands the arguments to RunWordTool with two string streams, and ToolRun carries back what came
 * out. The packed constants serve both as bytes that make has to write and as input for list and
 * check. Exit status 0 means success, 1 a refused or unreadable file, and 2 a command line that
 * was not understood.
 */
#include "WordTool.h"

#include <gtest/gtest.h>

#include <sstream>

#include "GameFiles.h"

namespace gibbetry {
namespace {

using testing_support::Bytes;
using testing_support::TestFolder;

struct ToolRun {
  int status = 0;
  std::string out;
  std::string err;
};

// The streams are new for each call, so a test that runs the tool twice never sees text of the
// first run in the second.
ToolRun Tool(const std::vector<std::string>& arguments) {
  std::ostringstream out;
  std::ostringstream err;
  ToolRun run;
  run.status = RunWordTool(arguments, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

// CAT, DOG and ICE CREAM as the codec packs them.
const std::string kCat = Bytes({150, 52});
const std::string kDog = Bytes({36, 47, 39});
const std::string kIceCream = Bytes({125, 220, 198, 127, 45});

TEST(WordToolMakeTest, NormalisesEveryLineAndWritesTheGamesFile) {
  TestFolder folder;
  folder.Write("words.txt", "  cat  \nDog\r\n\n   \nice cream\n");
  const ToolRun run = Tool({"make", folder / "words.txt", folder / "MY.WDS"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(folder.Read("MY.WDS"), " 3 \r\n" + kCat + "\r\n" + kDog + "\r\n" + kIceCream + "\r\n");
  EXPECT_EQ(run.out, (folder / "MY.WDS").string() + ": 3 words\n");
  // The space of ICE CREAM can never be guessed, so its round cannot be won: a warning only.
  EXPECT_EQ(run.err, (folder / "words.txt").string() +
                         ":5: \"ICE CREAM\" holds characters other than A-Z, which can never be guessed\n");
}

TEST(WordToolMakeTest, RefusesEveryBadLineByNumberAndWritesNothing) {
  TestFolder folder;
  folder.Write("words.txt", "cat\nbob-\n" + std::string(39, 'x') + "\nCAT\ncaf\xc3\xa9\n");
  const ToolRun run = Tool({"make", folder / "words.txt", folder / "MY.WDS"});
  EXPECT_EQ(run.status, 1);
  const std::string in = (folder / "words.txt").string();
  EXPECT_EQ(run.err, in + ":2: \"BOB-\" refused: a \"-\" not followed by a letter cannot be stored\n" + in + ":3: \"" +
                         std::string(39, 'X') + "\" refused: it has 39 characters; the screen shows at most 38\n" + in +
                         ":4: \"CAT\" refused: the same word stands on line 1\n" + in +
                         ":5: \"CAF\xc3\xa9\" refused: it holds a character that the file cannot store\n"
                         "gibbetry-words: 4 line(s) refused; nothing was written\n");
  EXPECT_FALSE(folder.Exists("MY.WDS"));
}

TEST(WordToolMakeTest, RefusesAnInputWithoutWordsAndAMissingInput) {
  TestFolder folder;
  folder.Write("blank.txt", "\n  \n");
  ToolRun run = Tool({"make", folder / "blank.txt", folder / "MY.WDS"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "gibbetry-words: MY.WDS: a word list needs at least one word; nothing was written\n");
  EXPECT_FALSE(folder.Exists("MY.WDS"));

  run = Tool({"make", folder / "none.txt", folder / "MY.WDS"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "gibbetry-words: cannot read " + (folder / "none.txt").string() + "\n");
}

TEST(WordToolListTest, PrintsTheWordsTheGameReadsOrWhyItWouldRefuseThem) {
  TestFolder folder;
  // The count of 2 rules over the three packed lines: CAT lies past it and must not be listed. The
  // order is that of the file.
  folder.Write("A.WDS", " 2 \r\n" + kIceCream + "\r\n" + kDog + "\r\n" + kCat + "\r\n");
  ToolRun run = Tool({"list", folder / "A.WDS"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "ICE CREAM\nDOG\n");

  // Here the count promises more than the file holds. No word may reach the output, not even the
  // CAT that could be read.
  folder.Write("B.WDS", " 3 \r\n" + kCat + "\r\n");
  run = Tool({"list", folder / "B.WDS"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "gibbetry-words: B.WDS ends after 1 word, but 3 were expected\n"
            "gibbetry-words: the game would refuse this file; \"gibbetry-words check\" tells more\n");
}

struct CheckCase {
  const char* what;
  std::string bytes;
  int status;
  std::string report;  // what goes to the error stream, after the file's path
  std::string summary;
};

TEST(WordToolCheckTest, ReportsProblemsAndWarningsByLine) {
  // As the expected reports show, the byte ! unpacks to a single A, so 39 of them make a word one
  // character over the limit.
  const std::string long_word = std::string(39, '!');
  const CheckCase cases[] = {
      {"a sound file", " 2 \r\n" + kCat + "\r\n" + kDog + "\r\n", 0, "", "2 words, 0 problem(s), 0 warning(s)"},
      {"more words counted than present", " 3 \r\n" + kCat + "\r\n", 1,
       ":1: the first line gives 3 words, but only 1 word lines follow\n", "1 words, 1 problem(s), 0 warning(s)"},
      {"lines after the counted ones", " 1 \r\n" + kCat + "\r\n" + kDog + "\r\n", 0,
       ":1: warning: the first line gives 1 words; the 1 lines after them are never read, and the game drops them "
       "when it saves the list\n",
       "1 words, 0 problem(s), 1 warning(s)"},
      {"no count, so every line is looked at", "lots\r\n" + kCat + "\r\n" + kIceCream + "\r\n", 1,
       ":1: the first line should be the number of words, not \"lots\"\n:3: warning: \"ICE CREAM\" holds characters "
       "other than A-Z, so its round can never be won\n",
       "0 words, 1 problem(s), 1 warning(s)"},
      {"a word too long and an empty one", " 3 \r\n" + long_word + "\r\n\r\n" + kCat + "\r\n", 1,
       ":2: \"" + std::string(39, 'A') + "\": it has 39 characters; the screen shows at most 38\n" +
           ":3: \"\": an empty word cannot be played\n",
       "3 words, 2 problem(s), 0 warning(s)"},
      {"lines ended by LF alone", " 1 \n" + kCat + "\n", 1,
       ":1: its lines end in LF alone; the game reads lines that end in CR LF\n", "0 words, 1 problem(s), 0 warning(s)"},
      {"a very long word is quoted by its start", " 1 \r\n" + std::string(100, '!') + "\r\n", 1,
       ":2: \"" + std::string(40, 'A') + "...\": it has 100 characters; the screen shows at most 38\n",
       "1 words, 1 problem(s), 0 warning(s)"},
      {"a byte 1Ah before the end", " 2 \r\n" + kCat + "\r\n" + kDog + "\x1a" + "\r\n" + kCat + "\r\n", 1,
       ":3: a byte 1Ah ends the file here for the game; the 6 bytes after it are never read\n",
       "2 words, 1 problem(s), 0 warning(s)"},
      {"an empty file", "", 1, ": the file is empty\n", ""},
  };
  for (const CheckCase& c : cases) {
    TestFolder folder;
    folder.Write("C.WDS", c.bytes);
    const std::string path = (folder / "C.WDS").string();
    const ToolRun run = Tool({"check", path});
    EXPECT_EQ(run.status, c.status) << c.what;
    std::string expected_report;
    // A report may hold several lines, and the tool puts the path before each, so it is split
    // here. A non-empty report has to end in a newline: without one, find returns npos, end wraps
    // to 0 and the loop starts over without end.
    for (std::size_t start = 0; start < c.report.size();) {
      const std::size_t end = c.report.find('\n', start) + 1;
      expected_report += path + c.report.substr(start, end - start);
      start = end;
    }
    EXPECT_EQ(run.err, expected_report) << c.what;
    EXPECT_EQ(run.out, c.summary.empty() ? "" : path + ": " + c.summary + "\n") << c.what;
  }
}

TEST(WordToolTest, HelpAndCommandLinesItDoesNotUnderstand) {
  const ToolRun help = Tool({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage: gibbetry-words COMMAND FILE..."), std::string::npos);
  // No command at all, a make with one file instead of two, a list without a file and an unknown
  // command get the same hint.
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{}, {"make", "only-one"}, {"list"}, {"shuffle", "A.WDS"}}) {
    const ToolRun run = Tool(arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "gibbetry-words: try \"gibbetry-words --help\"\n");
  }
}

}  // namespace
}  // namespace gibbetry
