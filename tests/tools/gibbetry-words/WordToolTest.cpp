// SPDX-License-Identifier: GPL-2.0-or-later
#include "WordTool.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>
#include <sstream>

#include "GameFiles.h"
#include "GameProcess.h"
#include "wordlist/WordListFile.h"

namespace gibbetry {
namespace {

using testing_support::Bytes;
using testing_support::TestFolder;

// Runs the word list tool inside the test program and compares its exit status, both of its output
// streams and the files it leaves with exact expected text and bytes. Tool() hands the arguments
// and two string streams to RunWordTool and returns the outcome as a ToolRun: status 0 for
// success, 1 for a refused or faulty file, 2 for a command line that is not understood. The file
// tests write their input bytes into a TestFolder first and then look at both the messages and the
// folder, since a refusal must leave no output behind. The larger tests walk a table of cases, in
// which "@" stands for the folder's path until InFolder puts it in.
struct ToolRun {
  int status = 0;
  std::string out;
  std::string err;
};

// The streams are local to one call, so a test that runs the tool twice sees the second run's text
// without the first's. RunWordTool returns the status instead of ending the process, which lets
// one test go through many cases.
ToolRun Tool(const std::vector<std::string>& arguments) {
  std::ostringstream out;
  std::ostringstream err;
  ToolRun run;
  run.status = RunWordTool(arguments, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

// The text with each "@" replaced by the folder's path.
std::string InFolder(const TestFolder& folder, std::string text) {
  // The loop edits its own copy of the text, so the case tables keep their "@" marks. Text without
  // an "@" comes back as it was.
  for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + 1))
    text.replace(at, 1, folder.Path().string());
  return text;
}

// CAT, DOG and ICE CREAM as the codec packs them.
const std::string kCat = Bytes({150, 52});
// DOG is packed letter by letter, each byte 32 below the ASCII code: D is 68 and gives 36, O is 79
// and gives 47, G is 71 and gives 39. In CAT the T is packed the same way, 84 to 52, so the one
// byte 150 holds both C and A.
const std::string kDog = Bytes({36, 47, 39});
// Nine characters in five bytes: four bytes hold two characters each, and 45 is the M left over,
// 77 less 32.
const std::string kIceCream = Bytes({125, 220, 198, 127, 45});

TEST(WordToolMakeTest, NormalisesEveryLineAndWritesTheGamesFile) {
  TestFolder folder;
  folder.Write("words.txt", "  cat  \nDog\r\n\n   \nice cream\n");
  const ToolRun run = Tool({"make", folder / "words.txt", folder / "MY.WDS"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The count line has a space on both sides of the number, and lines end in CR LF whatever the
  // text file used.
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
  // The run does not stop at the first bad line: four refusals come out in line order, then one
  // closing line with their number. Words are quoted in capitals as they would have been stored,
  // while the two bytes of the accented letter stay as they were.
  EXPECT_EQ(run.err, in + ":2: \"BOB-\" refused: a \"-\" not followed by a letter cannot be stored\n" + in + ":3: \"" +
                         std::string(39, 'X') + "\" refused: it has 39 characters; the screen shows at most 38\n" + in +
                         ":4: \"CAT\" refused: the same word stands on line 1\n" + in +
                         ":5: \"CAF\xc3\xa9\" refused: it holds a character that the file cannot store\n"
                         "gibbetry-words: 4 line(s) refused; nothing was written\n");
  // One sound word among the bad ones does not lead to a shorter list: it is the whole list or no
  // file.
  EXPECT_FALSE(folder.Exists("MY.WDS"));
}

// A word list file given as the text (the game's own list, downloaded from the page, say) is
// known for one: taken as it is, or refused in one line when it is cut short.
TEST(WordToolMakeTest, TakesAWordListFileAsItIsAndSaysSo) {
  TestFolder folder;
  const std::string list = " 3 \r\n" + kCat + "\r\n" + kDog + "\r\n" + kIceCream + "\r\n";
  folder.Write("GIBBETRY.WDS", list);
  ToolRun run = Tool({"make", folder / "GIBBETRY.WDS", folder / "MY.WDS"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The output must match byte for byte: the packed words are not taken for text and packed a
  // second time.
  EXPECT_EQ(folder.Read("MY.WDS"), list);
  EXPECT_EQ(run.err,
            (folder / "GIBBETRY.WDS").string() + " is a word list file already: its 3 words are taken as they are\n");

  // Cuts off the last line, the 5 bytes of ICE CREAM and its CR LF. The first line still says 3
  // while two words remain, which is the mismatch that the message names.
  folder.Write("CUT.WDS", list.substr(0, list.size() - kIceCream.size() - 2));
  run = Tool({"make", folder / "CUT.WDS", folder / "CUT-MADE.WDS"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(
      run.err,
      "gibbetry-words: " + (folder / "CUT.WDS").string() +
          " is a word list file already, but it holds 2 words where its first line gives 3; nothing was written\n");
  EXPECT_FALSE(folder.Exists("CUT-MADE.WDS"));
}

// The count is looked at before any word: a list too long is refused at once, in one line,
// however many of its lines would be refused one by one. The most the game holds is made.
TEST(WordToolMakeTest, RefusesMoreWordsThanTheGameHoldsBeforeJudgingThem) {
  TestFolder folder;
  std::string words;
  // Writes each number as four letters in base 26, lowest digit first: 0 gives "aaaa" and 27 gives
  // "bbaa". Four letters allow 456976 words, more than the 32767 needed, so no two are alike and
  // none is refused as a repeat.
  for (int n = 0; n < kMostWords; ++n)
    for (int place = 0, rest = n; place < 4; ++place, rest /= 26) words += static_cast<char>('a' + rest % 26);
  std::string most;
  // Cuts the run of letters into words of four, one to a line.
  for (std::size_t at = 0; at < words.size(); at += 4) most += words.substr(at, 4) + "\n";
  // The blank lines at the end must not count, or this list would go over the limit that it just
  // reaches.
  folder.Write("most.txt", most + "\n  \n");
  std::string repeated;
  // The "<=" makes one line more than the limit, 32768 in all. Every "cat" after the first is a
  // repeat, so judging the words before counting them would give thousands of refusals in place of
  // the single line expected below.
  for (int n = 0; n <= kMostWords; ++n) repeated += "cat\n";
  folder.Write("too-many.txt", repeated);

  const ToolRun made = Tool({"make", folder / "most.txt", folder / "MOST.WDS"});
  EXPECT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(made.out, (folder / "MOST.WDS").string() + ": 32767 words\n");

  const ToolRun refused = Tool({"make", folder / "too-many.txt", folder / "OUT.WDS"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "gibbetry-words: " + (folder / "too-many.txt").string() +
                             " has 32768 lines of words; a word list holds at most 32767 words; nothing was written\n");
  EXPECT_FALSE(folder.Exists("OUT.WDS"));
}

// The game's own list is made under the lock that a game changing it holds.
TEST(WordToolMakeTest, WritesNothingWhileAGameChangesTheList) {
  TestFolder folder;
  folder.Write("words.txt", "cat\n");
  folder.Write("GIBBETRY.WDS", " 1 \r\n" + kDog + "\r\n");
  // Stands in for a running game: the lock stays held until Release(), so the first run below
  // meets it and the second does not.
  testing_support::HeldLock game_changing_it(folder, "GIBBETRY.WDS");
  const ToolRun refused = Tool({"make", folder / "words.txt", folder / "GIBBETRY.WDS"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, InFolder(folder,
                                  "gibbetry-words: GIBBETRY.WDS is kept locked by another game in @: "
                                  ".GIBBETRY.WDS.lock was not let go\n"));
  // The old list must still be whole, with DOG in it, so the lock has to be taken before the file
  // is touched.
  EXPECT_EQ(folder.Read("GIBBETRY.WDS"), " 1 \r\n" + kDog + "\r\n");

  game_changing_it.Release();
  // The same command as before now succeeds, which shows that the lock alone stood in its way.
  const ToolRun made = Tool({"make", folder / "words.txt", folder / "GIBBETRY.WDS"});
  EXPECT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(folder.Read("GIBBETRY.WDS"), " 1 \r\n" + kCat + "\r\n");
}

// What the tool is given in place of a text file to read or a word list file to write, and the
// one line it says; the output is never made or changed.
struct BadPathCase {
  // Printed with a failed check, to tell which case of the table it was.
  const char* what;
  std::vector<std::string> arguments;  // "@" stands for the test folder
  std::string message;                 // the same
};

TEST(WordToolTest, RefusesWhatIsNotAFileToReadOrWriteWithItsReason) {
  TestFolder folder;
  folder.Write("words.txt", "cat\ndog\n");
  folder.Write("blank.txt", "\n  \n");
  folder.Write("cr.txt", "cat\rdog\r");
  // This folder serves two purposes: it is given as a file to read and to write, and it is a step
  // in "dir/../words.txt", a path that resolves only while the folder exists.
  std::filesystem::create_directory(folder / "dir");
  // An assertion and not an expectation: without the pipe, the cases that name it would meet a
  // missing file and test something else.
  ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
  // A relative target is looked up from the folder that holds the link, so the bare name is
  // enough.
  std::filesystem::create_symlink("fifo", folder / "to-fifo");
  // On Linux a write to /dev/full fails for want of space. The message expected below speaks of
  // the kind of file instead, so the refusal has to come before any write.
  std::filesystem::create_symlink("/dev/full", folder / "to-full");
  // The link names itself, so following it ends in the system's error for too many links.
  std::filesystem::create_symlink("loop", folder / "loop");
  std::filesystem::create_symlink("nothing", folder / "dangling");
  std::filesystem::create_symlink("words.txt", folder / "to-words");
  // A hard link is a second name for the same file, with no link to follow. Comparing paths cannot
  // show that the two are one; the identity of the file itself must be compared.
  std::filesystem::create_hard_link(folder / "words.txt", folder / "words-again.txt");
  // The game's list behind a pipe for its lock file, which an opening that waits would hang on.
  std::filesystem::create_directory(folder / "locked");
  ASSERT_EQ(::mkfifo((folder / "locked/.GIBBETRY.WDS.lock").c_str(), 0600), 0);
  // Longer than the 255 bytes that Linux file systems commonly allow for one name.
  const std::string long_name(300, 'n');
  // The loop adds short folder names until the text passes 4096 characters, the longest path Linux
  // takes, and stops at 4105. Each name is within bounds on its own, so this tests the length of
  // the whole path, while long_name tests that of a single name.
  std::string deep = "@";
  while (deep.size() <= 4096) deep += "/abcdefgh";
  const std::string too_long = ": File name too long";
  // Messages about the input of "make" give its whole path, while those about an output, or a file
  // to "check", mostly give the bare name and then its folder. The same-file messages give both
  // paths as they were typed, even where they differ only by "dir/..". The /dev/zero case would
  // not end without a limit on what is read.
  const BadPathCase cases[] = {
      {"input without words",
       {"make", "@/blank.txt", "@/OUT.WDS"},
       "gibbetry-words: OUT.WDS: a word list needs at least one word; nothing was written"},
      {"missing input", {"make", "@/none.txt", "@/OUT.WDS"}, "gibbetry-words: @/none.txt was not found"},
      {"input a folder", {"make", "@/dir", "@/OUT.WDS"}, "gibbetry-words: @/dir is a folder, not a file"},
      {"input with CR line ends",
       {"make", "@/cr.txt", "@/OUT.WDS"},
       "@/cr.txt:1: this line ends in CR alone; lines must end in LF or CR LF; nothing was written"},
      {"endless input",
       {"make", "/dev/zero", "@/OUT.WDS"},
       "gibbetry-words: /dev/zero is too large to read: it holds more than 16 MiB"},
      {"input a link to itself",
       {"make", "@/loop", "@/OUT.WDS"},
       "gibbetry-words: @/loop cannot be opened for reading: Too many levels of symbolic links"},
      {"input name too long",
       {"make", "@/" + long_name, "@/OUT.WDS"},
       "gibbetry-words: @/" + long_name + " cannot be opened for reading" + too_long},
      {"input path too long",
       {"make", deep + "/x", "@/OUT.WDS"},
       "gibbetry-words: " + deep + "/x cannot be opened for reading" + too_long},
      {"output a folder", {"make", "@/words.txt", "@/dir"}, "gibbetry-words: dir is a folder, not a file in @"},
      {"output a pipe", {"make", "@/words.txt", "@/fifo"}, "gibbetry-words: fifo is not a plain file in @"},
      {"output a link to a pipe",
       {"make", "@/words.txt", "@/to-fifo"},
       "gibbetry-words: to-fifo is a symbolic link to something not a plain file in @"},
      {"output a link to a device",
       {"make", "@/words.txt", "@/to-full"},
       "gibbetry-words: to-full is a symbolic link to something not a plain file in @"},
      {"output a link to itself",
       {"make", "@/words.txt", "@/loop"},
       "gibbetry-words: loop is a symbolic link that cannot be followed in @: Too many levels of symbolic links"},
      {"output a link to nothing",
       {"make", "@/words.txt", "@/dangling"},
       "gibbetry-words: dangling is a symbolic link to a missing file in @"},
      {"output the input",
       {"make", "@/words.txt", "@/words.txt"},
       "gibbetry-words: @/words.txt and @/words.txt are the same file; nothing was written"},
      {"output a link to the input",
       {"make", "@/words.txt", "@/to-words"},
       "gibbetry-words: @/words.txt and @/to-words are the same file; nothing was written"},
      {"output a hard link to the input",
       {"make", "@/words-again.txt", "@/words.txt"},
       "gibbetry-words: @/words-again.txt and @/words.txt are the same file; nothing was written"},
      {"output the input by another path",
       {"make", "@/words.txt", "@/dir/../words.txt"},
       "gibbetry-words: @/words.txt and @/dir/../words.txt are the same file; nothing was written"},
      {"output behind a pipe for its lock file",
       {"make", "@/words.txt", "@/locked/GIBBETRY.WDS"},
       "gibbetry-words: GIBBETRY.WDS cannot be locked in @/locked: .GIBBETRY.WDS.lock is not a plain file"},
      {"output name too long",
       {"make", "@/words.txt", "@/" + long_name},
       "gibbetry-words: " + long_name + " cannot be examined in @" + too_long},
      {"output path too long",
       {"make", "@/words.txt", deep + "/x"},
       "gibbetry-words: x cannot be reached in " + deep + too_long},
      {"checking a pipe", {"check", "@/fifo"}, "gibbetry-words: fifo is not a plain file in @"},
      {"checking a link to itself",
       {"check", "@/loop"},
       "gibbetry-words: loop cannot be opened for reading in @: Too many levels of symbolic links"},
      {"checking a name too long",
       {"check", "@/" + long_name},
       "gibbetry-words: " + long_name + " cannot be opened for reading in @" + too_long},
  };
  // Taken once the whole setting is in place and compared after the last case, so an OUT.WDS or
  // other new name left by any one of them is found.
  const std::set<std::string> names_before = folder.Names();
  for (const BadPathCase& c : cases) {
    std::vector<std::string> arguments;
    // Arguments and expected message go through the same replacement, so the paths in both agree.
    for (const std::string& argument : c.arguments) arguments.push_back(InFolder(folder, argument));
    const ToolRun run = Tool(arguments);
    EXPECT_EQ(run.status, 1) << c.what;
    EXPECT_EQ(run.err, InFolder(folder, c.message) + "\n") << c.what;
    EXPECT_EQ(run.out, "") << c.what;
  }
  EXPECT_EQ(folder.Names(), names_before);
  EXPECT_EQ(folder.Read("words.txt"), "cat\ndog\n");
  EXPECT_FALSE(folder.Exists("locked/GIBBETRY.WDS"));
  // Writing a new file and renaming it over the given name would turn the pipe, or the link below,
  // into a plain file. Both must still be what they were.
  EXPECT_TRUE(std::filesystem::is_fifo(folder / "fifo"));
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "to-full"));
}

// Run as an ordinary user, in a child process, so that the folder is closed to the tool even
// when the tests run as root.
TEST(WordToolTest, AFolderThatMayNotBeEnteredIsSaidSo) {
  TestFolder folder;
  std::filesystem::create_directory(folder / "closed");
  folder.Write("closed/words.txt", "cat\n");
  // Ownership goes over before the folder is closed, so the closed folder belongs to the very user
  // that the child process becomes.
  testing_support::GiveToOrdinaryUser(folder.Path());
  std::filesystem::permissions(folder / "closed", std::filesystem::perms::none);
  const std::string closed = (folder / "closed").string();
  const std::string make_message =
      "gibbetry-words: " + closed + "/words.txt cannot be opened for reading: Permission denied\n";
  // A.WDS does not exist, yet the answer must be the denied permission: in a folder that may not
  // be entered, the tool cannot know whether the file is there.
  const std::string check_message =
      "gibbetry-words: A.WDS cannot be opened for reading in " + closed + ": Permission denied\n";
  // The statement runs in a child process, so its change of user ends with it and this process
  // keeps its rights. The child reports through its exit code, 0 when both messages and both
  // statuses match, and writes the messages to its error stream to show what differed.
  EXPECT_EXIT(
      {
        testing_support::BecomeOrdinaryUser();
        const ToolRun make = Tool({"make", closed + "/words.txt", folder / "OUT.WDS"});
        const ToolRun check = Tool({"check", closed + "/A.WDS"});
        std::cerr << make.err << check.err;
        std::exit(make.err == make_message && check.err == check_message && make.status == 1 && check.status == 1 ? 0
                                                                                                                  : 1);
      },
      testing::ExitedWithCode(0), "");
  // Without these permissions an owner other than root could not delete what the folder holds.
  std::filesystem::permissions(folder / "closed", std::filesystem::perms::owner_all);
  EXPECT_FALSE(folder.Exists("OUT.WDS"));
}

TEST(WordToolListTest, PrintsTheWordsTheGameReadsOrWhyItWouldRefuseThem) {
  TestFolder folder;
  // The first line gives 2, so CAT, the third word, is beyond what the game reads and must not be
  // listed. The surplus is no error here.
  folder.Write("A.WDS", " 2 \r\n" + kIceCream + "\r\n" + kDog + "\r\n" + kCat + "\r\n");
  ToolRun run = Tool({"list", folder / "A.WDS"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "ICE CREAM\nDOG\n");

  // The one word present is not printed either: a list that the game would refuse gives no output,
  // only the reason.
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
  // Empty when nothing at all is expected on the output stream, as for the empty file.
  std::string summary;
};

TEST(WordToolCheckTest, ReportsProblemsAndWarningsByLine) {
  // The byte "!" is 33 and unpacks to "A", 32 higher, so 39 of them make a word one character over
  // the limit.
  const std::string long_word = std::string(39, '!');
  // A problem makes the status 1; a warning alone leaves it 0. Without a usable count the later
  // lines are still looked at, though the summary says 0 words. In the case of byte 1Ah, DOG
  // stands before it and still counts as the second word; the 6 bytes after it are CR LF, the two
  // bytes of CAT and CR LF again.
  const CheckCase cases[] = {
      {"a sound file", " 2 \r\n" + kCat + "\r\n" + kDog + "\r\n", 0, "", "2 words, 0 problem(s), 0 warning(s)"},
      {"more words counted than present", " 3 \r\n" + kCat + "\r\n", 1,
       ":1: the first line gives 3 words, but only 1 word line follows\n", "1 word, 1 problem(s), 0 warning(s)"},
      {"lines after the counted ones", " 1 \r\n" + kCat + "\r\n" + kDog + "\r\n", 0,
       ":1: warning: the first line gives 1 word; the line after them is never read, and the game drops it "
       "when it saves the list\n",
       "1 word, 0 problem(s), 1 warning(s)"},
      {"two lines after the counted ones", " 1 \r\n" + kCat + "\r\n" + kDog + "\r\n" + kDog + "\r\n", 0,
       ":1: warning: the first line gives 1 word; the 2 lines after them are never read, and the game drops them "
       "when it saves the list\n",
       "1 word, 0 problem(s), 1 warning(s)"},
      {"no count, so every line is looked at", "lots\r\n" + kCat + "\r\n" + kIceCream + "\r\n", 1,
       ":1: the first line should be the number of words, not \"lots\"\n:3: warning: \"ICE CREAM\" holds characters "
       "other than A-Z, so its round can never be won\n",
       "0 words, 1 problem(s), 1 warning(s)"},
      {"a word too long and an empty one", " 3 \r\n" + long_word + "\r\n\r\n" + kCat + "\r\n", 1,
       ":2: \"" + std::string(39, 'A') + "\": it has 39 characters; the screen shows at most 38\n" +
           ":3: \"\": an empty word cannot be played\n",
       "3 words, 2 problem(s), 0 warning(s)"},
      {"lines ended by LF alone", " 1 \n" + kCat + "\n", 1,
       ":1: its lines end in LF alone; the game reads lines that end in CR LF\n",
       "0 words, 1 problem(s), 0 warning(s)"},
      {"a very long word is quoted by its start", " 1 \r\n" + std::string(100, '!') + "\r\n", 1,
       ":2: \"" + std::string(40, 'A') + "...\": it has 100 characters; the screen shows at most 38\n",
       "1 word, 1 problem(s), 0 warning(s)"},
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
    // Puts the path before each line of the report, so ":1: ...\n:3: ...\n" becomes two lines that
    // both begin with the path. Each report must end in a line feed: otherwise find() gives npos,
    // adding 1 wraps it to 0, and the loop would not come to an end.
    for (std::size_t start = 0; start < c.report.size();) {
      const std::size_t end = c.report.find('\n', start) + 1;
      expected_report += path + c.report.substr(start, end - start);
      start = end;
    }
    EXPECT_EQ(run.err, expected_report) << c.what;
    EXPECT_EQ(run.out, c.summary.empty() ? "" : path + ": " + c.summary + "\n") << c.what;
  }
}

// Bytes that a terminal acts on, from file names and from files, through every route of output.
struct ControlBytesCase {
  std::vector<std::string> arguments;  // names in the test folder, after the command
  std::string out;                     // "@" stands for the test folder
  std::string err;
};

TEST(WordToolTest, BytesThatATerminalActsOnAreWrittenEscaped) {
  TestFolder folder;
  // The first word unpacks to DEL and "A".
  folder.Write("A\x1b[2J.WDS", " 2 \r\n" + Bytes({95, 33}) + "\r\n" + kDog + "\r\n");
  // Here the control bytes stand both in the file's name and in its first line, which the message
  // quotes, so one line of output has to escape text from two sources.
  folder.Write("B\x07.WDS", "\x1b]0;x\x07\r\n" + kCat + "\r\n");
  folder.Write("w\x1b.txt", "ca\x1bt\ndog\n");
  folder.Write("words.txt", "cat\n");
  ASSERT_EQ(::mkfifo((folder / "F\x1b.WDS").c_str(), 0600), 0);
  // Shared by two cases. "check" puts the path before the whole text, while "list" gives no line
  // number, so substr(2) drops the ":1" and keeps the text from the second colon on.
  const std::string count_problem = ":1: the first line should be the number of words, not \"\\x1b]0;x\\x07\"\n";
  // The doubled backslashes stand for the four visible characters of an escape such as \x1b. Only
  // the control byte is replaced: the "[2J" after it is printable and stays.
  const ControlBytesCase cases[] = {
      {{"check", "A\x1b[2J.WDS"},
       "@/A\\x1b[2J.WDS: 2 words, 0 problem(s), 1 warning(s)\n",
       "@/A\\x1b[2J.WDS:2: warning: \"\\x7fA\" holds characters other than A-Z, so its round can never be won\n"},
      {{"list", "A\x1b[2J.WDS"}, "\\x7fA\nDOG\n", ""},
      {{"check", "B\x07.WDS"}, "@/B\\x07.WDS: 0 words, 1 problem(s), 0 warning(s)\n", "@/B\\x07.WDS" + count_problem},
      {{"list", "B\x07.WDS"},
       "",
       "gibbetry-words: B\\x07.WDS" + count_problem.substr(2) +
           "gibbetry-words: the game would refuse this file; \"gibbetry-words check\" tells more\n"},
      {{"make", "w\x1b.txt", "OUT.WDS"},
       "",
       "@/w\\x1b.txt:1: \"CA\\x1bT\" refused: it holds a character that the file cannot store\n"
       "gibbetry-words: 1 line(s) refused; nothing was written\n"},
      {{"make", "words.txt", "F\x1b.WDS"}, "", "gibbetry-words: F\\x1b.WDS is not a plain file in @\n"},
      {{"make", "words.txt", "O\x07.WDS"}, "@/O\\x07.WDS: 1 words\n", ""},
  };
  for (const ControlBytesCase& c : cases) {
    std::vector<std::string> arguments = {c.arguments[0]};
    // The command itself stays bare; the names after it become paths in the folder.
    for (std::size_t i = 1; i < c.arguments.size(); ++i) arguments.push_back(folder / c.arguments[i]);
    const ToolRun run = Tool(arguments);
    EXPECT_EQ(run.out, InFolder(folder, c.out)) << arguments[0] << " " << arguments[1];
    EXPECT_EQ(run.err, InFolder(folder, c.err)) << arguments[0] << " " << arguments[1];
  }
}

// A command line the tool does not understand, and the one line that names what is wrong.
struct BadLineCase {
  std::vector<std::string> arguments;
  std::string message;
};

TEST(WordToolTest, NamesWhatIsWrongWithACommandLine) {
  // The hint points to the help of the command once one is known, and to the general help before
  // that. After "--" even "--help" is a file name, so there it is one name too many. In "-hx" the
  // unknown letter spoils the whole, and no help is given. Shortened options such as "--he" are
  // not accepted.
  const BadLineCase cases[] = {
      {{}, "no command given: make, list or check (try \"gibbetry-words --help\")"},
      {{"mak", "a", "b"},
       "unknown command \"mak\": the commands are make, list or check (try \"gibbetry-words --help\")"},
      {{"list"}, "list needs FILE.WDS (try \"gibbetry-words list --help\")"},
      {{"make", "a"}, "make needs WORDS.txt OUT.WDS: OUT.WDS is missing (try \"gibbetry-words make --help\")"},
      {{"make", "a", "b", "c"}, "make takes 2 file names, and \"c\" is one more (try \"gibbetry-words make --help\")"},
      {{"check", "--", "a", "--help"},
       "check takes 1 file name, and \"--help\" is one more (try \"gibbetry-words check --help\")"},
      {{"--ver"}, "unknown option \"--ver\" (try \"gibbetry-words --help\")"},
      {{"list", "--he", "A.WDS"}, "unknown option \"--he\" (try \"gibbetry-words list --help\")"},
      {{"--version=2"}, "--version takes no value (try \"gibbetry-words --help\")"},
      {{"-hx"}, "unknown option \"-x\" (try \"gibbetry-words --help\")"},
      {{"check", "A.WDS", "-q"}, "unknown option \"-q\" (try \"gibbetry-words check --help\")"},
      {{"--version", "x"}, "--version stands alone, without \"x\" after it (try \"gibbetry-words --help\")"},
      {{"shuffle\x1b[2J"},
       "unknown command \"shuffle\\x1b[2J\": the commands are make, list or check "
       "(try \"gibbetry-words --help\")"},
  };
  for (const BadLineCase& c : cases) {
    const ToolRun run = Tool(c.arguments);
    // Shows the arguments as a quoted list, which stays readable for the case without arguments
    // too.
    const std::string line = testing::PrintToString(c.arguments);
    // Status 2 keeps a wrong command line apart from a file that was refused, which gives 1.
    EXPECT_EQ(run.status, 2) << line;
    EXPECT_EQ(run.err, "gibbetry-words: " + c.message + "\n") << line;
    EXPECT_EQ(run.out, "") << line;
  }
}

// --help and --version are answered before and after a command, wherever they stand among its
// files, and never taken for a file; after --, everything is a file.
TEST(WordToolTest, AnswersHelpAndVersionAtEveryLevel) {
  const std::string version = "gibbetry-words " GIBBETRY_VERSION "\n";
  // None of the files named here exists, so help and version must be answered before a file is
  // opened. For help only the first line is given, as the rest is checked by its width.
  const std::pair<std::vector<std::string>, std::string> answers[] = {
      {{"--help"}, "Usage: gibbetry-words COMMAND FILE...\n"},
      {{"-h"}, "Usage: gibbetry-words COMMAND FILE...\n"},
      {{"list", "--help"}, "Usage: gibbetry-words list FILE.WDS\n"},
      {{"make", "in.txt", "-h", "OUT.WDS"}, "Usage: gibbetry-words make WORDS.txt OUT.WDS\n"},
      {{"check", "A.WDS", "--help"}, "Usage: gibbetry-words check FILE.WDS\n"},
      {{"--version"}, version},
      {{"make", "--version"}, version},
  };
  for (const auto& [arguments, first_line] : answers) {
    const ToolRun run = Tool(arguments);
    const std::string line = testing::PrintToString(arguments);
    EXPECT_EQ(run.status, 0) << line;
    // Keeps the line feed in the comparison. Output without one gives npos, which wraps to 0 when
    // 1 is added, so the text compared is empty and the check fails.
    EXPECT_EQ(run.out.substr(0, run.out.find('\n') + 1), first_line) << line;
    EXPECT_EQ(run.err, "") << line;
    std::istringstream lines(run.out);
    for (std::string text; std::getline(lines, text);) EXPECT_LE(text.size(), 80u) << line << ": " << text;
  }
  // Each command's help is the tool's own for it.
  const std::string tool_help = Tool({"--help"}).out;
  for (const char* command : {"make", "list", "check"}) {
    const std::string help = Tool({command, "--help"}).out;
    // The + 1 steps over the line feed, so the piece starts with the indent of the first indented
    // line. It runs up to the options and must stand word for word in the general help, so a
    // change to one text has to be made in the other as well.
    const std::size_t column = help.find("\n  ") + 1;
    const std::size_t options = help.find("  -h, --help");
    EXPECT_NE(tool_help.find(help.substr(column, options - column)), std::string::npos) << command;
  }

  // Names that look like options, in the current folder.
  TestFolder folder;
  // With the folder's path in front these names would begin with "/" and not look like options, so
  // the tool has to run inside the folder and be given the bare names.
  folder.Write("--help", "cat\n");
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder.Path());
  const ToolRun made = Tool({"make", "--", "--help", "-OUT.WDS"});
  // The current folder belongs to the whole process, so it is put back before the checks and
  // before the test folder goes away.
  std::filesystem::current_path(before);
  EXPECT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(folder.Read("-OUT.WDS"), " 1 \r\n" + kCat + "\r\n");
}

}  // namespace
}  // namespace gibbetry
