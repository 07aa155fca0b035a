/*
 * Checks the editing of a typed line on the text screen, and the parsing of an answer typed at a
 * prompt. Key scripts are joined from small pieces with + and handed to ReadEditedLine one key per
 * call. The screen tests then compare the returned line, the text left in the grid and the
 * cursor's place after Enter. Callbacks that look at the screen see it as it stands before the
 * next key is handled. The parser's cases need no screen.
 */
#include "platform/text/LineEditor.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace gibbetry {
namespace {

using Keys = std::vector<KeyPress>;

// Takes the first script by value, so the shared key constants stay unchanged when scripts are
// joined.
Keys operator+(Keys a, const Keys& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The cast through an unsigned byte keeps characters such as \x82 in the range 128 to 255 where
// char is signed.
Keys Typed(std::string_view text) {
  Keys keys;
  for (const char c : text) keys.push_back(Character(static_cast<std::uint8_t>(c)));
  return keys;
}

Keys Times(int count, const Keys& keys) {
  Keys all;
  for (int i = 0; i < count; ++i) all = all + keys;
  return all;
}

// Each constant is a whole script of one key, so that + can join it to typed text.
const Keys kEnter{Character(keycode::kEnter)};
const Keys kBackspace{Character(keycode::kBackspace)};
const Keys kEscape{Character(keycode::kEscape)};
const Keys kLeft{Extended(scan::kLeft)};
const Keys kRight{Extended(scan::kRight)};
const Keys kHome{Extended(scan::kHome)};
const Keys kEnd{Extended(scan::kEnd)};
const Keys kInsert{Extended(scan::kInsert)};
const Keys kDelete{Extended(scan::kDelete)};

// The bytes of one grid row, trailing blanks removed.
std::string RowText(const TextScreen& screen, int row) {
  std::string text;
  for (int column = 1; column <= kTextColumns; ++column) text += static_cast<char>(screen.Cell(row, column).code);
  // On a blank row the search returns npos, and npos + 1 wraps round to 0, so the whole text is
  // erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Runs the editor over the script; a script that runs out before Enter fails the test.
std::string Edit(TextScreen& screen, const Keys& keys) {
  std::size_t next = 0;
  return ReadEditedLine(screen, [&] {
    if (next == keys.size()) throw std::logic_error("the key script ended before Enter");
    return keys[next++];
  });
}

// The result is expected twice: as the returned string and as the text on the screen after the
// prompt.
struct EditCase {
  const char* name;
  Keys keys;
  std::string result;
};

class LineEditTest : public testing::TestWithParam<EditCase> {};

TEST_P(LineEditTest, ReturnsAndShowsTheEditedLine) {
  ega::Framebuffer fb;
  TextScreen screen(fb);
  screen.Print("? ", LineEnding::kNone);
  EXPECT_EQ(Edit(screen, GetParam().keys), GetParam().result);
  std::string shown = "? " + GetParam().result;
  // RowText drops trailing blanks, so the expected row must drop them too: an empty line leaves
  // just "?", while the returned string is still compared with its blanks.
  shown.erase(shown.find_last_not_of(' ') + 1);
  EXPECT_EQ(RowText(screen, 1), shown);
  EXPECT_EQ(screen.Row(), 2);
  EXPECT_EQ(screen.Column(), 1);
}

// For "insert toggles back", x goes in before a to give xabc, then the second Insert restores
// overwriting and y replaces the a: xybc. For "typing inside the line overwrites", two steps left
// from the end of hello reach the second l, which X replaces.
INSTANTIATE_TEST_SUITE_P(Keys, LineEditTest, testing::Values(
    EditCase{"typing", Typed("hello") + kEnter, "hello"},
    EditCase{"empty line", kEnter, ""},
    EditCase{"backspace deletes before the cursor", Typed("hellx") + kBackspace + Typed("o") + kEnter, "hello"},
    EditCase{"backspace at the start does nothing", kBackspace + Typed("a") + kEnter, "a"},
    EditCase{"typing inside the line overwrites", Typed("hello") + kLeft + kLeft + Typed("X") + kEnter, "helXo"},
    EditCase{"left and insert", Typed("hllo") + kHome + kRight + kInsert + Typed("e") + kEnter, "hello"},
    EditCase{"insert toggles back", Typed("abc") + kHome + kInsert + Typed("x") + kInsert + Typed("y") + kEnter, "xybc"},
    EditCase{"escape clears the line", Typed("junk") + kEscape + Typed("ok") + kEnter, "ok"},
    EditCase{"home and end", Typed("ello") + kHome + kInsert + Typed("h") + kEnd + Typed("!") + kEnter, "hello!"},
    EditCase{"delete under the cursor", Typed("hexllo") + kHome + kRight + kRight + kDelete + kEnter, "hello"},
    EditCase{"delete at the end does nothing", Typed("ab") + kDelete + kEnter, "ab"},
    EditCase{"the cursor stops at both ends", Typed("ab") + kRight + kHome + kLeft + Typed("X") + kEnter, "Xb"},
    EditCase{"a shorter line leaves no old cells", Typed("abcdef") + kHome + kDelete + kDelete + kDelete + kEnter, "def"},
    EditCase{"other keys and control codes are ignored",
             Typed("a") + Keys{Extended(scan::kUp), Extended(scan::kF1), Character(keycode::kTab), Character(1),
                               Character(0x1A)} + Typed("b") + kEnter,
             "ab"},
    EditCase{"bytes 128 to 255 are accepted", Typed("\x82\xE1\xFF") + kEnter, "\x82\xE1\xFF"},
    EditCase{"the text comes back as typed", Typed("  a, \"b\" ") + kEnter, "  a, \"b\" "}));

// The screen is noted each time the editor asks for a key, so the first entry shows the bare
// prompt and the last the state just before Enter. The text stays "? ab" after Left, while the
// column goes from 5 back to 4.
TEST(LineEditor, EchoesEachKeyAndFollowsTheEditPoint) {
  ega::Framebuffer fb;
  TextScreen screen(fb);
  screen.Print("? ", LineEnding::kNone);
  const Keys keys = Typed("ab") + kLeft + kEnter;
  std::vector<std::string> shown;
  std::vector<int> columns;
  std::size_t next = 0;
  ReadEditedLine(screen, [&] {
    shown.push_back(RowText(screen, 1));
    columns.push_back(screen.Column());
    // The checked access throws if the editor asks for a key after Enter.
    return keys.at(next++);
  });
  EXPECT_EQ(shown, (std::vector<std::string>{"?", "? a", "? ab", "? ab"}));
  EXPECT_EQ(columns, (std::vector<int>{3, 4, 5, 4}));
}

TEST(LineEditor, RefusesCharactersPastTheLimit) {
  ega::Framebuffer fb;
  TextScreen screen(fb);
  const std::string full(kMaxLineLength, 'a');
  // The last 45 of the 300 characters are dropped, and the editor goes on to accept Enter.
  EXPECT_EQ(Edit(screen, Typed(std::string(300, 'a')) + kEnter), full);
  // Inserting into a full line is refused too, while overwriting still works.
  EXPECT_EQ(Edit(screen, Typed(full) + kHome + kInsert + Typed("b") + kInsert + Typed("c") + kEnter),
            "c" + full.substr(1));
  // The 255 characters fill three rows and 15 columns of the fourth.
  EXPECT_EQ(RowText(screen, 8), std::string(15, 'a'));
  // The first line took rows 1 to 4, so the second began on row 5 and ended on row 8.
  EXPECT_EQ(screen.Row(), 9);
}

// The 75 marks leave five columns of the 80, so abcde ends row 1 and fghij starts row 2.
TEST(LineEditor, ALongLineContinuesOnTheNextRow) {
  ega::Framebuffer fb;
  TextScreen screen(fb);
  screen.Print(std::string(75, '>'), LineEnding::kNone);
  EXPECT_EQ(Edit(screen, Typed("abcdefghij") + kEnter), "abcdefghij");
  EXPECT_EQ(RowText(screen, 1), std::string(75, '>') + "abcde");
  EXPECT_EQ(RowText(screen, 2), "fghij");
  EXPECT_EQ(screen.Row(), 3);
  EXPECT_EQ(screen.Column(), 1);
}

// Six backspaces take away j back to e, which brings the edit point from row 2 back to row 1. The
// cells of row 2 must be blanked on the way, and Enter then goes to row 2, not row 3.
TEST(LineEditor, ShorteningAcrossTheRowEndBlanksTheNextRow) {
  ega::Framebuffer fb;
  TextScreen screen(fb);
  screen.Print(std::string(75, '>'), LineEnding::kNone);
  EXPECT_EQ(Edit(screen, Typed("abcdefghij") + Times(6, kBackspace) + kEnter), "abcd");
  EXPECT_EQ(RowText(screen, 1), std::string(75, '>') + "abcd");
  EXPECT_EQ(RowText(screen, 2), "");
  EXPECT_EQ(screen.Row(), 2);
}

// Filling column 80 and pressing Enter must not count as two line ends: the cursor goes from row 3
// to row 4, not to row 5.
TEST(LineEditor, ALineThatFillsItsRowEndsWithOneLineEnd) {
  ega::Framebuffer fb;
  TextScreen screen(fb);
  screen.MoveCursor(3, 1);
  EXPECT_EQ(Edit(screen, Typed(std::string(80, 'z')) + kEnter), std::string(80, 'z'));
  EXPECT_EQ(screen.Row(), 4);
  EXPECT_EQ(screen.Column(), 1);
}

TEST(LineEditor, ALineRunningPastRow24ScrollsOnceAndKeepsItsStart) {
  ega::Framebuffer fb;
  TextScreen screen(fb);
  // The labels show how far each row has moved after a scroll.
  for (int row = 21; row <= 25; ++row) {
    screen.MoveCursor(row, 1);
    screen.Print("row " + std::to_string(row), LineEnding::kNone);
  }
  screen.MoveCursor(24, 1);
  screen.Print(std::string(75, '>'), LineEnding::kNone);
  std::size_t next = 0;
  // The letters f to j run past row 24 and cause the scroll; the five backspaces remove them
  // again, and XY takes their place without a second scroll.
  const Keys keys = Typed("abcdefghij") + Times(5, kBackspace) + Typed("XY") + kEnter;
  const std::string typed = ReadEditedLine(screen, [&] {
    // Checked before Enter is handed over, because Enter scrolls the screen again.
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
  EXPECT_EQ(RowText(screen, 22), std::string(75, '>') + "abcde");
  EXPECT_EQ(RowText(screen, 23), "XY");
  EXPECT_EQ(RowText(screen, 24), "");
  // Row 25 lies outside the scrolling area, so its label stays through both scrolls.
  EXPECT_EQ(RowText(screen, 25), "row 25");
  EXPECT_EQ(screen.Row(), 24);
  EXPECT_EQ(screen.Column(), 1);
}

// From column 78 only three cells are left on row 25, so D and E are refused instead of wrapping
// or scrolling.
TEST(LineEditor, ALineOnRow25KeepsToThatRow) {
  ega::Framebuffer fb;
  TextScreen screen(fb);
  screen.MoveCursor(1, 1);
  screen.Print("top", LineEnding::kNone);
  screen.MoveCursor(25, 78);
  EXPECT_EQ(Edit(screen, Typed("ABCDE") + kEnter), "ABC");
  EXPECT_EQ(RowText(screen, 25), std::string(77, ' ') + "ABC");
  EXPECT_EQ(RowText(screen, 1), "");  // Enter below the scrolling area scrolled it
  EXPECT_EQ(screen.Row(), 24);
  EXPECT_EQ(screen.Column(), 1);
}

// No value means that the answer is refused, which differs from an empty string, an accepted
// answer.
struct AnswerCase {
  const char* typed;
  std::optional<std::string> answer;
};

class PromptedAnswerTest : public testing::TestWithParam<AnswerCase> {};

TEST_P(PromptedAnswerTest, Parses) { EXPECT_EQ(ParsePromptedAnswer(GetParam().typed), GetParam().answer); }

// Blanks around the answer are dropped, and a comma outside quotes refuses it. An opening quote
// protects commas and inner blanks, but after the closing quote only blanks may follow. Without a
// closing quote the text runs to the end, less its trailing blanks. A quote inside a plain answer,
// as in o"brien, is an ordinary character.
INSTANTIATE_TEST_SUITE_P(Cases, PromptedAnswerTest, testing::Values(
    AnswerCase{"bob", "bob"},
    AnswerCase{"  ann lee  ", "ann lee"},
    AnswerCase{"", ""},
    AnswerCase{"    ", ""},
    AnswerCase{"lee, ann", std::nullopt},
    AnswerCase{",", std::nullopt},
    AnswerCase{"\"lee, ann\"", "lee, ann"},
    AnswerCase{"  \"  spaced \"  ", "  spaced "},
    AnswerCase{"\"\"", ""},
    AnswerCase{"\"ann\" lee", std::nullopt},
    AnswerCase{"\"ann\",", std::nullopt},
    AnswerCase{"\"no closing, quote  ", "no closing, quote"},
    AnswerCase{"o\"brien", "o\"brien"}));

}  // namespace
}  // namespace gibbetry
