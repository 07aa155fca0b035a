// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestFolder.h"
#include "platform/RuntimeError.h"
#include "platform/files/FileChannels.h"

namespace gibbetry {
namespace {

using testing_support::TestFolder;
using namespace std::string_literals;

// Checks how an input channel splits a file's bytes into lines, text fields and numbers, and where
// it sees the end of the file. OpenHolding writes the bytes to a real file and opens it on channel
// 1, and the tests read from there. The parameterised suites run tables of bytes and expected
// items through one loop, which asks AtEndOfFile before each read. The single tests cover mixed
// kinds of reading, overflow and a file changed after it was opened.
class FileReadingTest : public testing::Test {
 protected:
  // Opens a file holding exactly `bytes` on channel 1.
  void OpenHolding(const std::string& bytes) {
    folder.Write("DATA.TXT", bytes);
    files.Open("DATA.TXT", 1, FileMode::kInput);
  }
  // Gives 0 when nothing was raised, which matches none of the expected errors.
  int ErrorOf(const std::function<void()>& operation) {
    try {
      operation();
    } catch (const RuntimeError& failure) {
      return failure.Number();
    }
    return 0;
  }

  TestFolder folder;
  FileChannels files{folder.Path()};
};

using Read = std::string (FileChannels::*)(int);
// Pointers to members let one test body and one case type serve both ways of reading.
constexpr Read kLine = &FileChannels::ReadLine;
constexpr Read kTextField = &FileChannels::ReadTextField;

struct ReadingCase {
  Read read;
  std::string bytes;
  // What the reads must return, in order, up to the end of the file.
  std::vector<std::string> items;
};

// The fixture is already a testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ReadToTheEndTest : public FileReadingTest, public testing::WithParamInterface<ReadingCase> {};

TEST_P(ReadToTheEndTest, ReadsTheItemsThenIsAtTheEndThenFailsPastIt) {
  const ReadingCase& c = GetParam();
  OpenHolding(c.bytes);
  std::vector<std::string> items;
  while (!files.AtEndOfFile(1)) items.push_back((files.*c.read)(1));
  EXPECT_EQ(items, c.items);
  // AtEndOfFile is true by now, so one more read must fail rather than return an empty item.
  EXPECT_EQ(ErrorOf([&] { (files.*c.read)(1); }), error::kInputPastEndOfFile);
}

// In "A\r\r\nB" the first CR ends "A"; a CR follows, so nothing is skipped. The second CR ends an
// empty line and takes the LF with it, and the end of the file ends "B". Byte 1A ends the file
// wherever it stands, even within a line. The literal with "ON" is split because "\x1AE" would be
// read as one longer hex escape.
const ReadingCase kLineCases[] = {
    {kLine, "ONE\r\nTWO\r\n", {"ONE", "TWO"}},
    {kLine, "ONE\rTWO\r", {"ONE", "TWO"}},  // a bare CR ends a line too
    {kLine, "A\nB\r\n\n", {"A\nB", "\n"}},  // a bare LF is data
    {kLine, "A\r\r\nB", {"A", "", "B"}},    // only an LF right after the CR is skipped
    {kLine, "ONE\r\nLAST", {"ONE", "LAST"}},
    {kLine, "A\0B\r\n\0\r\n"s, {"A\0B"s, "\0"s}},
    {kLine, "ONE\r\n\x1ATWO\r\n", {"ONE"}},
    {kLine,
     "ON\x1A"
     "E\r\nTWO\r\n",
     {"ON"}},
    {kLine, "\r\n\r\n", {"", ""}},
    {kLine, "\xFE\x80\x7F\r\n", {"\xFE\x80\x7F"}},
    {kLine, "", {}},
};

INSTANTIATE_TEST_SUITE_P(Lines, ReadToTheEndTest, testing::ValuesIn(kLineCases));

class ReadLinesTest : public FileReadingTest, public testing::WithParamInterface<ReadingCase> {};

TEST_P(ReadLinesTest, TakesInOneCallWhatReadLineTakesAndNoMoreThanAsked) {
  const std::vector<std::string>& items = GetParam().items;
  OpenHolding(GetParam().bytes);
  // 0 for the case without items, where stepping one past begin() would be outside the vector.
  const std::size_t first = std::min<std::size_t>(items.size(), 1);
  EXPECT_EQ(files.ReadLines(1, 1), std::vector<std::string>(items.begin(), items.begin() + first));
  // More than any case holds, so this call takes all that is left.
  EXPECT_EQ(files.ReadLines(1, 100), std::vector<std::string>(items.begin() + first, items.end()));
  EXPECT_TRUE(files.AtEndOfFile(1));
  EXPECT_EQ(files.ReadLines(1, 100), std::vector<std::string>{}) << "at the end: none, and no error";
}

INSTANTIATE_TEST_SUITE_P(Lines, ReadLinesTest, testing::ValuesIn(kLineCases));

// A field ends at a comma or a line end, and the spaces around it are dropped. Quotes keep a comma
// as data; what follows the closing quote is dropped up to the next separator, and an unclosed
// quote runs to the line end. So ",\r\n" holds two empty fields, one on each side of the comma.
INSTANTIATE_TEST_SUITE_P(TextFields, ReadToTheEndTest,
                         testing::Values(ReadingCase{kTextField, "ann, lee\r\nbob\r\n", {"ann", "lee", "bob"}},
                                         ReadingCase{kTextField, "  two words  ,x", {"two words", "x"}},
                                         ReadingCase{kTextField, "\"a, b\" ,c\r\n", {"a, b", "c"}},
                                         ReadingCase{kTextField, "\"quoted\" rest,next\r\n", {"quoted", "next"}},
                                         ReadingCase{kTextField, "\"open to the end\r\nx", {"open to the end", "x"}},
                                         ReadingCase{kTextField, ",\r\n", {"", ""}},
                                         ReadingCase{kTextField, "a,,b\x1A,c", {"a", "", "b"}}));

TEST_F(FileReadingTest, AtEndOfFileAfterTheLastLineAndItsLineEnd) {
  OpenHolding("NAME\r\n12\r\n");
  EXPECT_FALSE(files.AtEndOfFile(1));
  EXPECT_EQ(files.ReadLine(1), "NAME");
  EXPECT_FALSE(files.AtEndOfFile(1));
  EXPECT_EQ(files.ReadLine(1), "12");
  EXPECT_TRUE(files.AtEndOfFile(1));
}

TEST_F(FileReadingTest, TheCountLineOfTheWordListReadsAsANumberThenTheWordsAsLines) {
  OpenHolding(" 2 \r\nFIRST\r\nSECOND\r\n");
  // The number takes the space and line end after it too; otherwise the next ReadLine would return
  // the rest of the count line.
  EXPECT_EQ(files.ReadNumberField(1), 2);
  EXPECT_EQ(files.ReadLine(1), "FIRST");
  EXPECT_EQ(files.ReadLine(1), "SECOND");
  EXPECT_TRUE(files.AtEndOfFile(1));
}

TEST_F(FileReadingTest, ATextFieldTakesTheLineEndWithIt) {
  OpenHolding(" 120 \r\nWORD\r\n");
  EXPECT_EQ(files.ReadTextField(1), "120");
  EXPECT_EQ(files.ReadLine(1), "WORD");
}

struct NumbersCase {
  std::string bytes;
  std::vector<int> numbers;
};

class NumberFieldTest : public FileReadingTest, public testing::WithParamInterface<NumbersCase> {};

TEST_P(NumberFieldTest, ReadsSignedSixteenBitNumbers) {
  OpenHolding(GetParam().bytes);
  std::vector<int> numbers;
  while (!files.AtEndOfFile(1)) numbers.push_back(files.ReadNumberField(1));
  EXPECT_EQ(numbers, GetParam().numbers);
}

// A space, a comma or a line end each separate numbers, and spaces around a comma do not add an
// empty number: " -32768 , 32767 " gives two.
INSTANTIATE_TEST_SUITE_P(Files, NumberFieldTest,
                         testing::Values(NumbersCase{"1 2,3\r\n4", {1, 2, 3, 4}},
                                         NumbersCase{" -32768 , 32767 \r\n+5\r\n", {-32768, 32767, 5}},
                                         NumbersCase{"abc\r\n7x\r\n-\r\n",
                                                     {0, 7, 0}},  // no digits: 0; what follows them is dropped
                                         NumbersCase{" 00012 \r\n", {12}}));

TEST_F(FileReadingTest, ANumberBeyondSixteenBitsIsAnOverflow) {
  // The first two lie one step outside -32768 to 32767. The last does not fit in 64 bits either,
  // so a wider integer alone would not catch it.
  for (const char* number : {"32768", "-32769", "99999999999999999999"}) {
    SCOPED_TRACE(number);
    // Channel 1 is still open from the round before, and opening it again would fail.
    files.CloseAll();
    OpenHolding(number);
    EXPECT_EQ(ErrorOf([&] { files.ReadNumberField(1); }), error::kOverflow);
  }
}

TEST_F(FileReadingTest, TheFileIsReadWholeWhenOpened) {
  OpenHolding("BEFORE\r\n");
  // Changes the file on disk while the channel is open; the channel must still give the content it
  // had at the open.
  folder.Write("DATA.TXT", "AFTER\r\n");
  EXPECT_EQ(files.ReadLine(1), "BEFORE");
}

}  // namespace
}  // namespace gibbetry
