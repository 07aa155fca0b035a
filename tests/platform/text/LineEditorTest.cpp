// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/text/LineEditor.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <vector>

#include "GridText.h"

namespace gibbetry {
namespace {

using Keys = std::vector<KeyPress>;

// The left script is taken by value and returned extended, so a chain such as Typed("ab") + kLeft
// + kEnter builds one script in reading order and leaves the shared key constants as they were.
Keys operator+(Keys a, const Keys& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Each byte goes through an unsigned type first: where char is signed, "\x82" would otherwise
// reach Character as a negative number instead of 130.
Keys Typed(std::string_view text) {
  Keys keys;
  for (const char c : text) keys.push_back(Character(static_cast<std::uint8_t>(c)));
  return keys;
}

// A count of zero gives an empty script, which adds nothing when joined to others.
Keys Times(int count, const Keys& keys) {
  Keys all;
  for (int i = 0; i < count; ++i) all = all + keys;
  return all;
}

// Each key is a script of length one, so that it joins with Typed and Times through the same
// operator. The first three arrive as characters, the others as extended keys told apart by scan
// code.
const Keys kEnter{Character(keycode::kEnter)};
const Keys kBackspace{Character(keycode::kBackspace)};
const Keys kEscape{Character(keycode::kEscape)};
const Keys kLeft{Extended(scan::kLeft)};
const Keys kRight{Extended(scan::kRight)};
const Keys kHome{Extended(scan::kHome)};
const Keys kEnd{Extended(scan::kEnd)};
const Keys kInsert{Extended(scan::kInsert)};
const Keys kDelete{Extended(scan::kDelete)};

using testing_text::CursorOf;
using testing_text::Position;
using testing_text::RowText;

// Runs the editor over the script; a script that runs out before Enter fails the test.
std::string Edit(TextScreen& screen, const Keys& keys) {
  // The position lives outside the callback, which the editor calls once for each key it wants.
  std::size_t next = 0;
  return ReadEditedLine(screen, [&] {
    // Throwing is the way out of the editor's loop here: it keeps asking until Enter, and reading
    // past the end of the vector would be undefined.
    if (next == keys.size()) throw std::logic_error("the key script ended before Enter");
    return keys[next++];
  });
}

// The names are labels for the reader of the table. The suite is instantiated without a name
// generator, so googletest numbers its tests.
struct EditCase {
  const char* name;
  Keys keys;
  std::string result;
};

class LineEditTest : public testing::TestWithParam<EditCase> {};

// The prompt takes columns 1 and 2, so editing starts at column 3. The returned string and the
// screen are checked separately, since an edit could be right in one and leave old cells in the
// other.
TEST_P(LineEditTest, ReturnsAndShowsTheEditedLine) {
  ega::Framebuffer fb;
  TextScreen screen(fb);
  screen.Print("? ", LineEnding::kNone);
  EXPECT_EQ(Edit(screen, GetParam().keys), GetParam().result);
  std::string shown = "? " + GetParam().result;
  // Trailing blanks can't be told from empty cells in a row's text, so the expected row loses them
  // too. The question mark is always found: for an empty line "? " becomes "?".
  shown.erase(shown.find_last_not_of(' ') + 1);
  EXPECT_EQ(RowText(screen, 1), shown);
  // Enter has taken the cursor from the prompt's row to the start of the next.
  EXPECT_EQ(CursorOf(screen), (Position{2, 1}));
}

// The editor starts in overwrite mode. In "typing inside the line overwrites", two lefts from the
// end of "hello" put the cursor on the second l, and X replaces it: "helXo". In "insert toggles
// back", x goes in before "abc" to give "xabc" with the cursor on a; with insert off again, y
// replaces that a: "xybc". In "the cursor stops at both ends", the right at the end and the left
// at the start move nothing, so X lands on a.
INSTANTIATE_TEST_SUITE_P(
    Keys, LineEditTest,
    testing::Values(
        EditCase{"typing", Typed("hello") + kEnter, "hello"}, EditCase{"empty line", kEnter, ""},
        EditCase{"backspace deletes before the cursor", Typed("hellx") + kBackspace + Typed("o") + kEnter, "hello"},
        EditCase{"backspace at the start does nothing", kBackspace + Typed("a") + kEnter, "a"},
        EditCase{"typing inside the line overwrites", Typed("hello") + kLeft + kLeft + Typed("X") + kEnter, "helXo"},
        EditCase{"left and insert", Typed("hllo") + kHome + kRight + kInsert + Typed("e") + kEnter, "hello"},
        EditCase{"insert toggles back", Typed("abc") + kHome + kInsert + Typed("x") + kInsert + Typed("y") + kEnter,
                 "xybc"},
        EditCase{"escape clears the line", Typed("junk") + kEscape + Typed("ok") + kEnter, "ok"},
        EditCase{"home and end", Typed("ello") + kHome + kInsert + Typed("h") + kEnd + Typed("!") + kEnter, "hello!"},
        EditCase{"delete under the cursor", Typed("hexllo") + kHome + kRight + kRight + kDelete + kEnter, "hello"},
        EditCase{"delete at the end does nothing", Typed("ab") + kDelete + kEnter, "ab"},
        EditCase{"the cursor stops at both ends", Typed("ab") + kRight + kHome + kLeft + Typed("X") + kEnter, "Xb"},
        EditCase{"a shorter line leaves no old cells", Typed("abcdef") + kHome + kDelete + kDelete + kDelete + kEnter,
                 "def"},
        EditCase{"other keys and control codes are ignored",
                 Typed("a") +
                     Keys{Extended(scan::kUp), Extended(scan::kF1), Character(keycode::kTab), Character(1),
                          Character(0x1A)} +
                     Typed("b") + kEnter,
                 "ab"},
        EditCase{"bytes 128 to 255 are accepted", Typed("\x82\xE1\xFF") + kEnter, "\x82\xE1\xFF"},
        EditCase{"the text comes back as typed", Typed("  a, \"b\" ") + kEnter, "  a, \"b\" "}));

TEST(LineEditor, EchoesEachKeyAndFollowsTheEditPoint) {
  ega::Framebuffer fb;
  TextScreen screen(fb);
  screen.Print("? ", LineEnding::kNone);
  const Keys keys = Typed("ab") + kLeft + kEnter;
  std::vector<std::string> shown;
  std::vector<int> columns;
  std::size_t next = 0;
  // The callback runs before its key is handed over, so each snapshot shows the result of the keys
  // before it; the first shows the bare prompt.
  ReadEditedLine(screen, [&] {
    shown.push_back(RowText(screen, 1));
    columns.push_back(screen.Column());
    // The bounds-checked at() throws if the editor asks for a key after Enter.
    return keys.at(next++);
  });
  EXPECT_EQ(shown, (std::vector<std::string>{"?", "? a", "? ab", "? ab"}));
  // Column 3 follows the prompt, a and b move it to 5, and left brings it back to 4 without
  // changing the text.
  EXPECT_EQ(columns, (std::vector<int>{3, 4, 5, 4}));
}

// Only the rows listed in the map are compared; the cursor is the one left after Enter.
struct PlacementCase {
  const char* name;
  Position start;
  std::string before;  // printed at the start before the line is read
  Keys keys;
  std::string result;
  std::map<int, std::string> rows;  // the rows to check, by number
  Position cursor;
};

// The longest line the editor takes. The case that types 300 characters from column 1 expects
// three rows of 80 and 15 cells on a fourth, which makes 255.
const std::string kFull(kMaxLineLength, 'a');

class LinePlacementTest : public testing::TestWithParam<PlacementCase> {};

// Row 1 holds "top" and row 25 "bottom" when the line is read.
TEST_P(LinePlacementTest, LaysTheLineOutAcrossRows) {
  const PlacementCase& c = GetParam();
  ega::Framebuffer fb;
  TextScreen screen(fb);
  screen.Print("top", LineEnding::kNone);
  screen.MoveCursor(25, 1);
  screen.Print("bottom", LineEnding::kNone);
  // This has to follow the printing of "bottom", which leaves the cursor on row 25. A start on row
  // 1 writes over "top".
  screen.MoveCursor(c.start.row, c.start.column);
  screen.Print(c.before, LineEnding::kNone);
  EXPECT_EQ(Edit(screen, c.keys), c.result);
  for (const auto& [row, text] : c.rows) EXPECT_EQ(RowText(screen, row), text) << "row " << row;
  EXPECT_EQ(CursorOf(screen), c.cursor);
}

// After 75 marks, five cells are left on row 2, so "abcdefghij" splits into "abcde" and "fghij".
// Six backspaces leave "abcd", row 3 goes blank, and Enter lands on row 3 rather than 4. Eighty
// z's fill row 3 exactly, and Enter still moves down just one row. On row 25, columns 78 to 80
// take "ABC" and the other two letters are refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinePlacementTest,
    testing::Values(PlacementCase{"a long line continues on the next row",
                                  {2, 1},
                                  std::string(75, '>'),
                                  Typed("abcdefghij") + kEnter,
                                  "abcdefghij",
                                  {{2, std::string(75, '>') + "abcde"}, {3, "fghij"}},
                                  {4, 1}},
                    PlacementCase{"shortening across the row end blanks the next row",
                                  {2, 1},
                                  std::string(75, '>'),
                                  Typed("abcdefghij") + Times(6, kBackspace) + kEnter,
                                  "abcd",
                                  {{2, std::string(75, '>') + "abcd"}, {3, ""}},
                                  {3, 1}},
                    PlacementCase{"a line that fills its row ends with one line end",
                                  {3, 1},
                                  "",
                                  Typed(std::string(80, 'z')) + kEnter,
                                  std::string(80, 'z'),
                                  {{3, std::string(80, 'z')}},
                                  {4, 1}},
                    PlacementCase{"characters past the limit are refused",
                                  {1, 1},
                                  "",
                                  Typed(std::string(300, 'a')) + kEnter,
                                  kFull,
                                  {{3, std::string(80, 'a')}, {4, std::string(15, 'a')}},
                                  {5, 1}},
                    PlacementCase{"a full line refuses inserting but takes overwriting",
                                  {1, 1},
                                  "",
                                  Typed(kFull) + kHome + kInsert + Typed("b") + kInsert + Typed("c") + kEnter,
                                  "c" + kFull.substr(1),
                                  {{1, "c" + std::string(79, 'a')}},
                                  {5, 1}},
                    // Row 25 lies below the scrolling area: the line keeps to it, and Enter scrolls rows 1-24.
                    PlacementCase{"a line on row 25 keeps to that row",
                                  {25, 78},
                                  "",
                                  Typed("ABCDE") + kEnter,
                                  "ABC",
                                  {{25, "bottom" + std::string(71, ' ') + "ABC"}, {1, ""}},
                                  {24, 1}}));

TEST(LineEditor, ALineRunningPastRow24ScrollsOnceAndKeepsItsStart) {
  ega::Framebuffer fb;
  TextScreen screen(fb);
  // Numbered rows make each scroll visible as a label that has moved up by one.
  for (int row = 21; row <= 25; ++row) {
    screen.MoveCursor(row, 1);
    screen.Print("row " + std::to_string(row), LineEnding::kNone);
  }
  screen.MoveCursor(24, 1);
  // This covers the label on row 24 and leaves five free cells, so the sixth typed character needs
  // a new row.
  screen.Print(std::string(75, '>'), LineEnding::kNone);
  std::size_t next = 0;
  // The five backspaces remove "fghij", and "XY" then takes its place on the continuation row.
  // Shortening the line doesn't scroll the screen back.
  const Keys keys = Typed("abcdefghij") + Times(5, kBackspace) + Typed("XY") + kEnter;
  const std::string typed = ReadEditedLine(screen, [&] {
    // Enter comes last in the script, so these checks run once, after all the typing and before
    // the editor acts on Enter.
    if (keys[next] == kEnter[0]) {
      // One scroll while typing: the old row 23 stands on row 22.
      EXPECT_EQ(RowText(screen, 22), "row 23");
      EXPECT_EQ(RowText(screen, 23), std::string(75, '>') + "abcde");
      EXPECT_EQ(RowText(screen, 24), "XY");
    }
    return keys[next++];
  });
  EXPECT_EQ(typed, "abcdeXY");
  // Enter on row 24 scrolls once more.
  EXPECT_EQ(RowText(screen, 21), "row 23");
  // The line's start was typed on row 24 and has moved up twice, once for the overflow and once
  // for Enter.
  EXPECT_EQ(RowText(screen, 22), std::string(75, '>') + "abcde");
  EXPECT_EQ(RowText(screen, 23), "XY");
  EXPECT_EQ(RowText(screen, 24), "");
  // Row 25 is outside the scrolling area and keeps its label through both scrolls.
  EXPECT_EQ(RowText(screen, 25), "row 25");
  EXPECT_EQ(CursorOf(screen), (Position{24, 1}));
}

// No value means the answer is refused, which differs from an empty string, an accepted answer
// with nothing in it.
struct AnswerCase {
  const char* typed;
  std::optional<std::string> answer;
};

class PromptedAnswerTest : public testing::TestWithParam<AnswerCase> {};

TEST_P(PromptedAnswerTest, Parses) { EXPECT_EQ(ParsePromptedAnswer(GetParam().typed), GetParam().answer); }

// Blanks around an answer are dropped, and a comma outside quotes refuses it. A leading quote
// protects commas and blanks up to the closing one, after which more text or a comma refuses the
// answer. With no closing quote the rest is taken, less its trailing blanks. A quote further in,
// as in o"brien, is an ordinary character.
INSTANTIATE_TEST_SUITE_P(Cases, PromptedAnswerTest,
                         testing::Values(AnswerCase{"bob", "bob"}, AnswerCase{"  ann lee  ", "ann lee"},
                                         AnswerCase{"", ""}, AnswerCase{"    ", ""},
                                         AnswerCase{"lee, ann", std::nullopt}, AnswerCase{",", std::nullopt},
                                         AnswerCase{"\"lee, ann\"", "lee, ann"},
                                         AnswerCase{"  \"  spaced \"  ", "  spaced "}, AnswerCase{"\"\"", ""},
                                         AnswerCase{"\"ann\" lee", std::nullopt}, AnswerCase{"\"ann\",", std::nullopt},
                                         AnswerCase{"\"no closing, quote  ", "no closing, quote"},
                                         AnswerCase{"o\"brien", "o\"brien"}));

}  // namespace
}  // namespace gibbetry
