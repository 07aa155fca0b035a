// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/text/TextScreen.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "GridText.h"
#include "platform/RuntimeError.h"

namespace gibbetry {
namespace {

using testing_text::CursorOf;
using testing_text::Position;
using testing_text::RowText;

// Drives a TextScreen over an EGA framebuffer and checks cursor, character grid and pixels against
// each other. Rows and columns count from 1 on a grid of 25 by 80, and column 81 stands for a
// pending wrap: column 80 is filled, but the cursor has not yet moved down. Tables of cases cover
// printing, tabbing and scrolling, while single tests cover refused positions, colours, clearing
// and the UTF-8 dump. Every test builds its own framebuffer before the screen that draws into it,
// so no state passes between tests.
struct PrintStep {
  std::variant<std::string, std::int16_t> item;
  LineEnding ending = LineEnding::kNone;
};

struct PrintCase {
  const char* name;
  Position start;
  std::vector<PrintStep> steps;
  // Rows missing from the map are not compared, so a case that must prove a row stayed blank lists
  // it with an empty text.
  std::map<int, std::string> rows;  // the rows to check, by number
  Position cursor;
};

// Puts the text at a column counted from 1, so column 71 gives 70 spaces. The column must be at
// least 1, as 0 would wrap the unsigned subtraction round to a huge count.
std::string Pad(const std::string& text, std::size_t column) { return std::string(column - 1, ' ') + text; }

// The parentheses matter: with braces the string would hold two characters, code 80 and 'x'.
const std::string kEighty(80, 'x');

// Expected rows have their trailing blanks trimmed, so the cursor is what proves them. Zones are
// 14 columns wide: 13 letters leave the cursor on 14 and the next zone starts at 15, but 14
// letters leave it on 15, already a zone start, so the advance goes on to 29. Integers take a sign
// place and a trailing space, so -32768 and 32767 fill 7 columns each and end at column 15. The
// control code case gives its length, 10, because the text contains a zero byte.
std::vector<PrintCase> PrintCases() {
  return {
      {"a long item wraps at column 80", {1, 1}, {{std::string(85, 'x')}}, {{1, kEighty}, {2, "xxxxx"}}, {2, 6}},
      {"an item that does not fit starts the next row",
       {1, 75},
       {{std::string("HELLOWORLD")}},
       {{1, ""}, {2, "HELLOWORLD"}},
       {2, 11}},
      {"an item that just fits stays and leaves a pending wrap",
       {1, 71},
       {{std::string("HELLOWORLD")}},
       {{1, Pad("HELLOWORLD", 71)}, {2, ""}},
       {1, 81}},
      {"an item too long for any row starts at column 1 and wraps",
       {1, 1},
       {{std::string("AB")}, {std::string(80, 'y')}},
       {{1, "AB"}, {2, std::string(80, 'y')}},
       {2, 81}},
      {"zones at 1, 15, 29, 43, 57 and none at 71",
       {1, 1},
       {{std::string("A"), LineEnding::kNextZone},
        {std::string("B"), LineEnding::kNextZone},
        {std::string("C"), LineEnding::kNextZone},
        {std::string("D"), LineEnding::kNextZone},
        {std::string("E"), LineEnding::kNextZone},
        {std::string("F"), LineEnding::kNextZone},
        {std::string("G"), LineEnding::kNextZone}},
       {{1, "A             B             C             D             E"}, {2, "F             G"}},
       {2, 29}},
      {"a word of 14 characters is followed by a whole empty zone",
       {1, 1},
       {{std::string("ABCDEFGHIJKLMN"), LineEnding::kNextZone}, {std::string("X")}},
       {{1, "ABCDEFGHIJKLMN              X"}},
       {1, 30}},
      {"a word of 13 characters leaves one space",
       {1, 1},
       {{std::string("ABCDEFGHIJKLM"), LineEnding::kNextZone}, {std::string("X")}},
       {{1, "ABCDEFGHIJKLM X"}},
       {1, 16}},
      {"a zone advance from a pending wrap is a line end",
       {1, 1},
       {{kEighty, LineEnding::kNextZone}, {std::string("X")}},
       {{1, kEighty}, {2, "X"}},
       {2, 2}},
      {"integers carry a sign place and a trailing space",
       {1, 1},
       {{std::int16_t{12}}, {std::int16_t{-3}}, {std::int16_t{0}, LineEnding::kLineEnd}},
       {{1, " 12 -3  0"}},
       {2, 1}},
      {"the extreme integers",
       {1, 1},
       {{std::int16_t{-32768}}, {std::int16_t{32767}}},
       {{1, "-32768  32767"}},
       {1, 15}},
      {"an empty text with a line end just ends the line",
       {3, 5},
       {{std::string(), LineEnding::kLineEnd}},
       {{3, ""}, {4, ""}},
       {4, 1}},
      {"a line end at a pending wrap moves one row only",
       {1, 1},
       {{kEighty, LineEnding::kLineEnd}, {std::string("Z")}},
       {{1, kEighty}, {2, "Z"}, {3, ""}},
       {2, 2}},
      {"80 characters of code 236 fill row 2 and the next output begins on row 3",
       {2, 1},
       {{std::string(80, '\xEC')}, {std::string(" 1")}},
       {{2, std::string(80, '\xEC')}, {3, " 1"}},
       {3, 3}},
      {"160 spaces from row 16 blank rows 16 and 17",
       {16, 1},
       {{std::string(160, ' ')}},
       {{15, "above"}, {16, ""}, {17, ""}, {18, "below"}},
       {17, 81}},
      {"every byte prints as its glyph, control codes included",
       {1, 1},
       {{std::string("\x1b[2J\r\n\a\t\x00!", 10)}},
       {{1, std::string("\x1b[2J\r\n\a\t\x00!", 10)}},
       {1, 11}},
  };
}

class PrintTest : public testing::TestWithParam<PrintCase> {};

TEST_P(PrintTest, PlacesTextAndCursor) {
  const PrintCase& c = GetParam();
  ega::Framebuffer fb;
  TextScreen screen(fb);
  // Text around the message rows shows what the 160 blanks must leave alone.
  for (const auto& [row, text] :
       std::map<int, std::string>{{15, "above"}, {16, "old 16"}, {17, "old 17"}, {18, "below"}}) {
    screen.MoveCursor(row, 1);
    screen.Print(text, LineEnding::kNone);
  }
  // Set after the rows above are printed, since those prints move the cursor too.
  screen.MoveCursor(c.start.row, c.start.column);
  for (const PrintStep& step : c.steps) {
    // get_if yields null when the step holds an integer. The variant has just these two
    // alternatives, so the std::get in the other branch cannot throw.
    if (const auto* text = std::get_if<std::string>(&step.item)) {
      screen.Print(*text, step.ending);
    } else {
      screen.PrintNumber(std::get<std::int16_t>(step.item), step.ending);
    }
  }
  for (const auto& [row, text] : c.rows) EXPECT_EQ(RowText(screen, row), text) << "row " << row;
  EXPECT_EQ(CursorOf(screen), c.cursor);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrintTest, testing::ValuesIn(PrintCases()),
                         [](const testing::TestParamInfo<PrintCase>& param_info) {
                           std::string name;
                           // Test names may hold only letters, digits and underscores, so "zones
                           // at 1, 15" becomes "zones_at_1__15". The case names must still differ
                           // after this replacement. The cast to unsigned char is needed because
                           // isalnum is undefined for negative values.
                           for (const char ch : std::string(param_info.param.name))
                             name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

struct TabCase {
  const char* name;
  // A start in column 81 is a pending wrap, from which any column counts as passed.
  Position start;
  int column;
  Position cursor;
};

class TabToTest : public testing::TestWithParam<TabCase> {};

TEST_P(TabToTest, BlanksUpToTheColumn) {
  const TabCase& c = GetParam();
  ega::Framebuffer fb;
  TextScreen screen(fb);
  screen.MoveCursor(c.start.row, 1);
  // Fills the row with marks so that blanks written by the tab can be seen. It leaves a pending
  // wrap without scrolling, even on row 24, and the cursor is then moved to the start of the case.
  screen.Print(std::string(80, '#'), LineEnding::kNone);
  screen.MoveCursor(c.start.row, c.start.column);
  screen.TabTo(c.column);
  EXPECT_EQ(CursorOf(screen), c.cursor);
  // The blanks overwrite what stood between the start and the column.
  if (c.column >= c.start.column) {
    // The three parts add up to 80 columns. From column 10 to 80 that is 9 marks, 70 blanks and 1
    // mark; with start and target both 6 no blank is written. When the column has been passed,
    // only the cursor is checked.
    EXPECT_EQ(RowText(screen, c.start.row), std::string(c.start.column - 1, '#') +
                                                std::string(c.column - c.start.column, ' ') +
                                                std::string(81 - c.column, '#'));
  }
}

// A column already passed is reached on the following row, so 41 to 40 on row 5 ends at row 6,
// column 40. From row 24 the screen scrolls instead of using row 25, and the cursor stays on row
// 24.
INSTANTIATE_TEST_SUITE_P(Cases, TabToTest,
                         testing::Values(TabCase{"ahead", {5, 1}, 4, {5, 4}}, TabCase{"here", {5, 6}, 6, {5, 6}},
                                         TabCase{"far", {5, 10}, 80, {5, 80}},
                                         TabCase{"passed: the next row", {5, 41}, 40, {6, 40}},
                                         TabCase{"just passed", {5, 7}, 6, {6, 6}},
                                         TabCase{"from a pending wrap", {5, 81}, 4, {6, 4}},
                                         TabCase{"passed on row 24 scrolls", {24, 50}, 10, {24, 10}}));

TEST(TabTo, RefusesColumnsOffTheRow) {
  ega::Framebuffer fb;
  TextScreen screen(fb);
  for (const int column : {0, -1, 81}) {
    try {
      screen.TabTo(column);
      // Reached only when no exception came, which would otherwise let the test pass unnoticed.
      ADD_FAILURE() << "TabTo(" << column << ") did not fail";
    } catch (const RuntimeError& failure) {
      EXPECT_EQ(failure.Number(), error::kIllegalFunctionCall);
    }
  }
  // A refused tab must leave the cursor where it was. The extra parentheses keep the comma in the
  // braces from splitting the macro's arguments.
  EXPECT_EQ(CursorOf(screen), (Position{1, 1}));
}

TEST(MoveCursor, AcceptsTheGridAndAPendingWrap) {
  ega::Framebuffer fb;
  TextScreen screen(fb);
  // Column 81 is accepted on row 25 as well: a pending wrap does not scroll until something more
  // is printed.
  for (const Position p : {Position{1, 1}, Position{25, 80}, Position{25, 81}, Position{12, 81}}) {
    screen.MoveCursor(p.row, p.column);
    EXPECT_EQ(CursorOf(screen), p);
  }
}

TEST(MoveCursor, RefusesPlacesOffTheGrid) {
  ega::Framebuffer fb;
  TextScreen screen(fb);
  // A place other than the home position, so that a refused move which reset the cursor to 1,1
  // would be noticed.
  screen.MoveCursor(3, 4);
  // 26 and 82 are the first row and column past the limits; column 81 is missing here because it
  // is a legal pending wrap.
  for (const Position p : {Position{0, 1}, Position{26, 1}, Position{1, 0}, Position{1, 82}, Position{-1, -1}}) {
    try {
      screen.MoveCursor(p.row, p.column);
      ADD_FAILURE() << "MoveCursor(" << p << ") did not fail";
    } catch (const RuntimeError& failure) {
      EXPECT_EQ(failure.Number(), error::kIllegalFunctionCall);
    }
  }
  EXPECT_EQ(CursorOf(screen), (Position{3, 4}));
}

// How the cursor gets below the scrolling area: a line end or a character at a pending wrap.
struct ScrollCase {
  const char* name;
  Position start;
  bool line_end;  // else a blank is printed
  Position cursor;
};

// A screen whose every row holds its own letter in its own colour, in the grid and in the
// pixels, on either screen mode.
class ScrollTest : public testing::TestWithParam<std::tuple<ScreenMode, ScrollCase>> {
 protected:
  void SetUp() override {
    // Comes first because setting the mode clears the screen and would wipe the rows printed
    // below.
    screen_.SetMode(Mode());
    screen_.SetBackground(3);
    for (int row = 1; row <= kTextRows; ++row) {
      // Gives colours 1 to 15 and never 0: row 14 gets 15 and row 15 starts again at 1.
      // Neighbouring rows differ, so a row that failed to move shows in its pixels.
      screen_.SetForeground(static_cast<std::uint8_t>(row % 15 + 1));
      screen_.MoveCursor(row, 1);
      screen_.Print(std::string(80, static_cast<char>('A' + row - 1)), LineEnding::kNone);
    }
    // Keeps the picture from before the scroll, as the framebuffer itself is about to change.
    before_ = fb_.Pixels();
    // New colours from here on, so that the row blanked by the scroll cannot be mistaken for one
    // drawn with the old background 3.
    screen_.SetForeground(15);
    screen_.SetBackground(5);
  }

  ScreenMode Mode() const { return std::get<0>(GetParam()); }
  // The colour of blanked pixels: 0 on the graphics screen, the background on the text screen.
  std::uint8_t BlankColour() const { return Mode() == ScreenMode::kGraphics ? 0 : 5; }

  // Must stay declared before screen_, since members are built in order of declaration and screen_
  // is constructed from it.
  ega::Framebuffer fb_;
  TextScreen screen_{fb_};
  std::vector<std::uint8_t> before_;
};

TEST_P(ScrollTest, MovesRowsOneTo24UpAndLeavesRow25) {
  const ScrollCase& c = std::get<1>(GetParam());
  screen_.MoveCursor(c.start.row, c.start.column);
  if (c.line_end) {
    screen_.NewLine();
  } else {
    // A blank keeps row 24 empty in both kinds of case, so one check serves them. The wrap scrolls
    // first, then the blank fills column 1, which is why the cursor ends in column 2.
    screen_.Print(" ", LineEnding::kNone);
  }
  EXPECT_EQ(CursorOf(screen_), c.cursor);
  // Each row now holds the letter of the row that was below it: row 1 shows B and row 23 shows X.
  for (int row = 1; row <= 23; ++row) EXPECT_EQ(RowText(screen_, row), std::string(80, static_cast<char>('A' + row)));
  for (int column = 1; column <= kTextColumns; ++column) {
    EXPECT_EQ(screen_.Cell(24, column), (TextCell{' ', 15, BlankColour()})) << "column " << column;
  }
  EXPECT_EQ(RowText(screen_, 25), std::string(80, 'Y'));
  for (int y = 0; y < 350; ++y) {
    for (int x = 0; x < 640; ++x) {
      const std::uint8_t expected = y < 322   ? before_[static_cast<std::size_t>((y + 14) * 640 + x)]
                                    : y < 336 ? BlankColour()
                                              : before_[static_cast<std::size_t>(y * 640 + x)];
      // Stops at the first wrong pixel; otherwise a bad scroll could report up to 224,000 of them.
      ASSERT_EQ(fb_.At(x, y), expected) << "pixel " << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollTest,
    testing::Combine(testing::Values(ScreenMode::kGraphics, ScreenMode::kText),
                     testing::Values(ScrollCase{"line end on row 24", {24, 10}, true, {24, 1}},
                                     ScrollCase{"line end on row 25 lands on row 24", {25, 10}, true, {24, 1}},
                                     ScrollCase{"wrap from row 24", {24, 81}, false, {24, 2}},
                                     ScrollCase{"wrap on row 25 continues on row 24", {25, 81}, false, {24, 2}})));

TEST(TextScreenColours, GraphicsCellsHaveBackgroundZeroAndTextCellsTheBackground) {
  ega::Framebuffer fb;
  TextScreen screen(fb);
  for (const ScreenMode mode : {ScreenMode::kGraphics, ScreenMode::kText}) {
    // Also homes the cursor, so both passes print into the first two cells. The fill has to follow
    // it, as the clear would remove the picture.
    screen.SetMode(mode);
    fb.Fill(9);  // stands for a picture under the text
    screen.SetForeground(14);
    screen.SetBackground(2);
    screen.Print("\xDB ", LineEnding::kNone);  // a full block and a blank
    const std::uint8_t background = mode == ScreenMode::kGraphics ? 0 : 2;
    EXPECT_EQ(screen.Cell(1, 1), (TextCell{0xDB, 14, background}));
    EXPECT_EQ(fb.At(0, 0), 14);
    // Cells are 8 pixels wide, so x 8 lies in the blank and x 16 in the untouched third cell. The
    // blank paints over the picture, even on the graphics screen.
    EXPECT_EQ(fb.At(8, 0), background);
    EXPECT_EQ(fb.At(16, 0), 9);  // the next cell was not printed
  }
}

TEST(TextScreenColours, BlinkingTextColoursDrawWithoutTheBlinkBit) {
  ega::Framebuffer fb;
  TextScreen screen(fb);
  screen.SetForeground(30);  // yellow, blinking
  screen.Print("\xDB", LineEnding::kNone);
  // The cell keeps the full value 30, which is 16 for blinking plus 14, while the pixel gets 14
  // alone.
  EXPECT_EQ(screen.Cell(1, 1).foreground, 30);
  EXPECT_EQ(fb.At(3, 3), 14);
}

TEST(TextScreenClear, BlanksGridAndPixelsAndHomesTheCursor) {
  ega::Framebuffer fb;
  TextScreen screen(fb);
  for (const ScreenMode mode : {ScreenMode::kGraphics, ScreenMode::kText}) {
    screen.SetMode(mode);
    screen.MoveCursor(10, 10);
    screen.Print("text", LineEnding::kNone);
    // Marks the very last pixel, so a clear that stopped short of the bottom right corner would
    // fail.
    fb.Set(639, 349, 12);
    screen.SetForeground(11);
    screen.SetBackground(4);
    screen.Clear();
    const std::uint8_t background = mode == ScreenMode::kGraphics ? 0 : 4;
    // Cleared cells take the colours in force at the clear, here foreground 11, not those the old
    // text was printed in.
    EXPECT_EQ(screen.Cell(10, 10), (TextCell{' ', 11, background}));
    EXPECT_EQ(fb.At(639, 349), background);
    EXPECT_EQ(fb.At(0, 0), background);
    EXPECT_EQ(CursorOf(screen), (Position{1, 1}));
  }
}

TEST(TextScreenClear, SetModeClears) {
  ega::Framebuffer fb;
  TextScreen screen(fb);
  screen.Print("hello", LineEnding::kLineEnd);
  // Set before the mode changes, because the clear inside SetMode uses it: pixel 0,0 must come out
  // as 1.
  screen.SetBackground(1);
  screen.SetMode(ScreenMode::kText);
  EXPECT_EQ(RowText(screen, 1), "");
  EXPECT_EQ(fb.At(0, 0), 1);
  EXPECT_EQ(CursorOf(screen), (Position{1, 1}));
}

TEST(TextScreenCells, PutCellLeavesTheCursorAndRefusesPlacesOffTheGrid) {
  ega::Framebuffer fb;
  TextScreen screen(fb);
  screen.MoveCursor(2, 2);
  screen.PutCell(25, 80, 'Q');
  EXPECT_EQ(screen.Cell(25, 80).code, 'Q');
  EXPECT_EQ(CursorOf(screen), (Position{2, 2}));
  // Cells off the grid raise std::out_of_range, unlike MoveCursor, which raises a RuntimeError.
  // Column 81 is refused here, as a pending wrap is a cursor position and has no cell.
  EXPECT_THROW(screen.PutCell(26, 1, 'Q'), std::out_of_range);
  EXPECT_THROW(screen.PutCell(1, 81, 'Q'), std::out_of_range);
  EXPECT_THROW((void)screen.Cell(0, 1), std::out_of_range);
}

TEST(TextScreenDump, GivesTwentyFiveTrimmedLinesOfUtf8) {
  ega::Framebuffer fb;
  TextScreen screen(fb);
  // Codes are read as code page 437, where 82 is an accented e and EC the infinity sign.
  screen.Print("caf\x82 \xEC\xEC", LineEnding::kLineEnd);
  screen.Print(std::string("x\0\0", 3), LineEnding::kLineEnd);  // code 0 dumps as a trimmed blank
  screen.Print("\x01\xFF", LineEnding::kLineEnd);               // 255's glyph is blank: a space
  screen.MoveCursor(25, 78);
  screen.Print("end", LineEnding::kNone);
  std::string expected = "caf\u00E9 \u221E\u221E\nx\n\u263A\n";
  // Rows 4 to 24 add 21 empty lines, so with the three above and the last there are 25. "end"
  // fills columns 78 to 80 of row 25 and only leaves a pending wrap, so nothing scrolls.
  for (int row = 4; row <= 24; ++row) expected += "\n";
  expected += std::string(77, ' ') + "end\n";
  EXPECT_EQ(screen.DumpUtf8(), expected);
}

struct HiddenTextCase {
  const char* name;
  std::function<void(ega::Framebuffer&, TextScreen&)> change;  // after "AB" on row 2 at column 5
  std::string row;                                             // row 2 of the dump
};

// The dump holds what the screen shows: a cell whose pixels no longer show its character, or
// never did, reads as a space.
TEST(TextScreenDump, ShowsOnlyTheCharactersThePixelsShow) {
  const std::vector<HiddenTextCase> cases = {
      {"untouched", [](ega::Framebuffer&, TextScreen&) {}, "    AB"},
      {"painted over", [](ega::Framebuffer& fb, TextScreen&) { fb.FillRect(0, 14, 639, 27, 0); }, ""},
      {"a line through the B", [](ega::Framebuffer& fb, TextScreen&) { fb.FillRect(40, 20, 47, 20, 12); }, "    A"},
      {"a picture behind the A", [](ega::Framebuffer& fb, TextScreen&) { fb.Set(32, 14, 9); }, "     B"},
      {"printed over",
       [](ega::Framebuffer&, TextScreen& screen) {
         screen.MoveCursor(2, 6);
         screen.Print("C", LineEnding::kNone);
       },
       "    AC"},
      {"printed in the colour behind it",
       [](ega::Framebuffer&, TextScreen& screen) {
         screen.SetForeground(0);
         screen.MoveCursor(2, 6);
         screen.Print("C", LineEnding::kNone);
       },
       "    A"},
  };
  for (const HiddenTextCase& c : cases) {
    SCOPED_TRACE(c.name);
    ega::Framebuffer fb;
    TextScreen screen(fb);
    screen.SetMode(ScreenMode::kGraphics);
    screen.SetForeground(14);
    screen.MoveCursor(2, 5);
    screen.Print("AB", LineEnding::kNone);
    c.change(fb, screen);
    // Index 4 is column 5. The A stays in the grid even where its pixels were painted over, so the
    // dump has to look at the pixels as well.
    EXPECT_EQ(RowText(screen, 2).substr(4, 1), "A") << "the grid keeps what was printed";
    // One newline ends the empty row 1, one ends row 2, and 23 stand for rows 3 to 25.
    EXPECT_EQ(screen.DumpUtf8(), "\n" + c.row + "\n" + std::string(23, '\n'));
  }
}

}  // namespace
}  // namespace gibbetry
