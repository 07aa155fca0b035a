// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/frontends/terminal/FrameWriter.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "platform/frontends/terminal/ColourMode.h"

namespace gibbetry::terminal {
namespace {

// Checks the bytes that draw an 80 x 25 picture in a terminal, and how the colour mode is chosen
// and written. A FrameWriter remembers what its last Update drew, so the order of calls matters:
// one Update sets the baseline, the test changes the frame, and the next Update must return just
// the difference. Forget throws that memory away. Frame cells count from 0 but the escape
// sequences from 1, with the layout's offsets added. BlankFrame is the shared start, and Printed
// strips the sequences to leave the cells' text.
TerminalFrame BlankFrame() {
  TerminalFrame frame(80, 25);
  for (int row = 0; row < 25; ++row)
    for (int column = 0; column < 80; ++column) frame.At(column, row) = TerminalCell{U' ', 0xaaaaaa, 0x000000};
  return frame;
}

// The bytes with every cursor move, cursor shape or visibility and colour change taken out:
// what the terminal prints.
std::string Printed(const std::string& bytes) {
  // Only the listed sequences are removed. A stray escape byte or an unexpected sequence stays in
  // the result and makes the comparison fail.
  return std::regex_replace(bytes, std::regex("\x1b\\[(\\?25[hl]|[0-9;]*[HJm]|[0-9]* q)"), "");
}

TEST(FrameWriter, WritesEverythingFirstThenOnlyTheChangedCells) {
  FrameWriter writer(ColourMode::kTrueColour);
  TerminalFrame frame = BlankFrame();
  frame.At(0, 0) = TerminalCell{U'J', 0xffffff, 0x000000};
  const std::string first = writer.Update(frame, FrameLayout{1, 0, 0});
  // Searching backwards from position 0 can match only at the start, so this tests a prefix:
  // colours reset and screen cleared before the first cell is drawn.
  EXPECT_EQ(first.rfind("\x1b[0m\x1b[2J", 0), 0u);
  // The J and 1999 blanks make 2000 cells, so blanks too are written the first time, and no line
  // break separates the rows.
  EXPECT_EQ(Printed(first), "J" + std::string(80 * 25 - 1, ' '));

  EXPECT_EQ(writer.Update(frame, FrameLayout{1, 0, 0}), "");

  // Column 36 of row 19 becomes the move 20;37. Both cells have a black background, so the second
  // sends only its foreground.
  frame.At(36, 19) = TerminalCell{U'E', 0xffffff, 0x000000};
  frame.At(37, 19) = TerminalCell{U'\u2590', 0x00aa00, 0x000000};
  // One move, the two cells side by side, each colour set once.
  EXPECT_EQ(writer.Update(frame, FrameLayout{1, 0, 0}),
            "\x1b[20;37H\x1b[38;2;255;255;255;48;2;0;0;0mE\x1b[38;2;0;170;0m\xe2\x96\x90");
}

TEST(FrameWriter, WritesAShortRunOfUnchangedCellsWhereThatIsShorterThanAMove) {
  struct Case {
    const char* what;
    const char* shown;    // row 6 before, from column 0
    const char* changed;  // and after
    // Given to the blank positions before the first Update, so that those cells count as unchanged
    // in the second.
    std::uint32_t gap_background;
    const char* expected;  // after the colours of the first cell written
  };
  // The move to column 4 of this row takes 6 bytes and one blank takes 1, so the blank is written
  // again. Six blanks only equal the 6 bytes of the move to column 9, and a tie goes to the move.
  // A blank's grey foreground does not count, as it cannot be seen, but another background would
  // need colour bytes, so there the move wins.
  const Case cases[] = {
      {"the blank between two words", "", "AB CD", 0x000000, "AB CD"},
      {"an unchanged word between two changed", "   XY   ", "AB XY CD", 0x000000, "AB XY CD"},
      {"a gap as long as a move", "", "AB      CD", 0x000000, "AB\x1b[7;9HCD"},
      {"a blank of another colour", "", "AB CD", 0x0000aa, "AB\x1b[7;4HCD"},
      {"nothing changed after the last", "AB", "ABC", 0x000000, "C"},
  };
  for (const Case& c : cases) {
    FrameWriter writer(ColourMode::kTrueColour);
    TerminalFrame frame = BlankFrame();
    for (int column = 0; c.shown[column] != '\0'; ++column)
      frame.At(column, 6) = TerminalCell{static_cast<char32_t>(c.shown[column]), 0xffffff, 0x000000};
    for (int column = 0; c.changed[column] != '\0'; ++column)
      if (c.changed[column] == ' ') frame.At(column, 6).background_rgb = c.gap_background;
    // Sets the baseline; without it the next Update would draw the whole screen.
    writer.Update(frame, FrameLayout{1, 0, 0});
    for (int column = 0; c.changed[column] != '\0'; ++column)
      if (c.changed[column] != ' ')
        frame.At(column, 6) = TerminalCell{static_cast<char32_t>(c.changed[column]), 0xffffff, 0x000000};
    const std::string bytes = writer.Update(frame, FrameLayout{1, 0, 0});
    // The first m ends the colour sequence, since the move before it ends in H and the cells hold
    // capitals.
    const std::size_t colours_end = bytes.find('m');
    // Must stop the test here: npos + 1 wraps to 0, and the whole string would then be compared.
    ASSERT_NE(colours_end, std::string::npos) << c.what;
    EXPECT_EQ(bytes.substr(colours_end + 1), c.expected) << c.what;
  }
}

TEST(FrameWriter, MovesToTheLayoutAndRedrawsAllWhenItChanges) {
  FrameWriter writer(ColourMode::kPalette16);
  TerminalFrame frame = BlankFrame();
  writer.Update(frame, FrameLayout{1, 0, 0});
  const std::string moved = writer.Update(frame, FrameLayout{1, 10, 2});
  // Offsets 10 and 2 put the first cell at column 11 of row 3. The frame is the same as before, so
  // the layout alone causes the redraw.
  EXPECT_EQ(moved.rfind("\x1b[0m\x1b[2J\x1b[3;11H", 0), 0u);
  writer.Forget();
  EXPECT_EQ(Printed(writer.Update(frame, FrameLayout{1, 10, 2})).size(), 80u * 25u);
}

TEST(FrameWriter, ShowsTheCursorWhileALineIsTypedAndHidesItAfter) {
  FrameWriter writer(ColourMode::kTrueColour);
  const FrameLayout layout{1, 10, 2};
  TerminalFrame frame = BlankFrame();
  EXPECT_TRUE(writer.Update(frame, layout).ends_with("\x1b[?25l")) << "hidden from the start";

  // "What is your name? " ends in column 20 of row 5.
  frame.SetCursor(FrameCell{19, 4});
  // Column 19 + 10 + 1 = 30 and row 4 + 2 + 1 = 7. The shape is sent along with the cursor being
  // shown.
  EXPECT_EQ(writer.Update(frame, layout), "\x1b[7;30H\x1b[3 q\x1b[?25h");
  EXPECT_EQ(writer.Update(frame, layout), "") << "a cursor that stays costs nothing";

  // A typed letter: the cursor is hidden while the cell is written, then shown after it.
  frame.At(19, 4) = TerminalCell{U'A', 0xffffff, 0x000000};
  frame.SetCursor(FrameCell{20, 4});
  // The cursor is moved to column 31 explicitly, although printing the letter has already advanced
  // it.
  EXPECT_EQ(writer.Update(frame, layout),
            "\x1b[?25l\x1b[7;30H\x1b[38;2;255;255;255;48;2;0;0;0mA\x1b[7;31H\x1b[3 q\x1b[?25h");

  // Left: only the cursor moves.
  frame.SetCursor(FrameCell{19, 4});
  EXPECT_EQ(writer.Update(frame, layout), "\x1b[7;30H");

  // Redrawn from scratch (a resize or a resume): the cursor shows again where it was.
  writer.Forget();
  // The blank before the move is the last cell of the redraw: the cursor is placed after all cells
  // are written.
  EXPECT_TRUE(writer.Update(frame, layout).ends_with(" \x1b[7;30H\x1b[3 q\x1b[?25h"));

  // Enter: hidden, and nothing more while it stays hidden.
  frame.SetCursor(std::nullopt);
  EXPECT_EQ(writer.Update(frame, layout), "\x1b[?25l");
  EXPECT_EQ(writer.Update(frame, layout), "");
}

TEST(FrameWriter, SendsNoControlByteFromTheFrame) {
  FrameWriter writer(ColourMode::kPalette256);
  TerminalFrame frame = BlankFrame();
  // U+009B is the single-character form of Esc [, so it could start a sequence just as Esc can.
  const char32_t controls[] = {U'\x1b', U'\a', U'\r', U'\n', U'\x7f', U'\x9b', U'\0'};
  int column = 0;
  for (const char32_t control : controls) frame.At(column++, 0) = TerminalCell{control, 0xffffff, 0};
  const std::string printed = Printed(writer.Update(frame, FrameLayout{1, 0, 0}));
  // Exactly 2000 blanks: each control becomes a blank and is not left out, which would shift the
  // rest of the row.
  EXPECT_EQ(printed, std::string(80 * 25, ' '));
}

TEST(ColourMode, ChosenFromTheEnvironment) {
  struct Case {
    const char* colorterm;
    const char* term;
    ColourMode expected;
  };
  // COLORTERM decides first, so 24bit gives true colour even with a plain xterm. Only then does a
  // 256color in TERM count, and anything else, even nothing, gets 16 colours.
  for (const Case& c :
       {Case{"truecolor", "xterm-256color", ColourMode::kTrueColour}, Case{"24bit", "xterm", ColourMode::kTrueColour},
        Case{"", "xterm-256color", ColourMode::kPalette256}, Case{"", "tmux-256color", ColourMode::kPalette256},
        Case{"", "xterm", ColourMode::kPalette16}, Case{"", "linux", ColourMode::kPalette16},
        Case{"", "", ColourMode::kPalette16}}) {
    EXPECT_EQ(DetectColourMode(c.colorterm, c.term), c.expected) << c.colorterm << "/" << c.term;
  }
}

TEST(ColourMode, EgaColoursInEachMode) {
  struct Case {
    ColourMode mode;
    std::uint32_t rgb;
    bool foreground;
    const char* expected;
  };
  // In the 256-colour cube ff5555 is nearest to levels 5, 1, 1: 16 + 36 * 5 + 6 + 1 = 203. The
  // grey 555555 (85) is nearer to 88 on the grey ramp, entry 240, than to the cube's 95.
  for (const Case& c :
       {Case{ColourMode::kTrueColour, 0xff5555, true, "38;2;255;85;85"},
        Case{ColourMode::kTrueColour, 0x0000aa, false, "48;2;0;0;170"},
        Case{ColourMode::kPalette256, 0xff5555, true, "38;5;203"},
        Case{ColourMode::kPalette256, 0x555555, false, "48;5;240"},
        Case{ColourMode::kPalette256, 0xaa5500, true, "38;5;130"}, Case{ColourMode::kPalette16, 0xff5555, true, "91"},
        Case{ColourMode::kPalette16, 0x0000aa, false, "44"}, Case{ColourMode::kPalette16, 0xaa5500, false, "43"},
        Case{ColourMode::kPalette16, 0x55ffff, true, "96"}, Case{ColourMode::kPalette16, 0x000000, false, "40"}}) {
    EXPECT_EQ(ColourParameters(c.mode, c.rgb, c.foreground), c.expected) << std::hex << c.rgb;
  }
}

}  // namespace
}  // namespace gibbetry::terminal
