// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/frontends/terminal/TerminalFrame.h"

#include <gtest/gtest.h>

#include "platform/ega/Framebuffer.h"
#include "platform/ega/Palette.h"
#include "platform/frontends/terminal/FrameWriter.h"
#include "platform/text/TextScreen.h"

namespace gibbetry::terminal {
namespace {

// Draws on a small model of the machine's screen (pixels, palette and text grid) and checks the
// terminal cells, cursor, layout and final text made from it. Each test first prints or paints,
// then calls Frame or ShownText, which work from the screen as it stands at that moment. Text rows
// and columns count from 1, frame cells from 0 with the column first. A text cell is 8 pixels wide
// and 14 high, which decides the cell a painted pixel falls in.
constexpr std::uint32_t kBlack = 0x000000, kBlue = 0x0000aa, kLightRed = 0xff5555, kYellow = 0xffff55;

// A screen as the machine holds it: pixels, palette and text grid, on the graphics screen.
class ScreenFixture : public ::testing::Test {
 protected:
  ScreenFixture() { text.SetMode(ScreenMode::kGraphics); }
  ScreenView View() const { return ScreenView{pixels, palette, text, 1}; }
  TerminalFrame Frame(int scale = 1, BlockStyle style = BlockStyle::kSextants) const {
    return ComposeFrame(View(), scale, style);
  }
  void PrintAt(int row, int column, std::string_view bytes, std::uint8_t colour) {
    text.MoveCursor(row, column);
    text.SetForeground(colour);
    text.Print(bytes, LineEnding::kNone);
  }

  // Must stay declared before the text screen, which is constructed with it: members are
  // initialised in the order of their declaration.
  ega::Framebuffer pixels;
  ega::Palette palette;
  TextScreen text{pixels};
};

using TextCells = ScreenFixture;

TEST_F(TextCells, ShowTheirCharacterInThePaletteColours) {
  PrintAt(1, 1, "JOE:", 15);
  PrintAt(24, 26, "ABC", 14);
  palette.SetDisplayColour(0, 1);  // the graphics background turned blue, as on the title screen
  const TerminalFrame frame = Frame();
  EXPECT_EQ(frame.At(0, 0), (TerminalCell{U'J', 0xffffff, kBlue}));
  EXPECT_EQ(frame.At(3, 0), (TerminalCell{U':', 0xffffff, kBlue}));
  // Row 24, column 26 of the text is frame column 25, row 23.
  EXPECT_EQ(frame.At(25, 23), (TerminalCell{U'A', kYellow, kBlue}));
  // An empty cell has the background as its foreground too, so blanks compare equal whatever the
  // text colour was.
  EXPECT_EQ(frame.At(4, 0), (TerminalCell{U' ', kBlue, kBlue}));
}

TEST_F(TextCells, ControlCodesShowAsTheirGlyphs) {
  text.PutCell(5, 1, 27);   // Esc
  // PutCell stores the code itself in the grid, so a bell is a character to show here.
  text.PutCell(5, 2, 7);    // bell
  text.PutCell(5, 3, 127);  // delete
  const TerminalFrame frame = Frame();
  EXPECT_EQ(frame.At(0, 4).glyph, U'\u2190');
  EXPECT_EQ(frame.At(1, 4).glyph, U'\u2022');
  EXPECT_EQ(frame.At(2, 4).glyph, U'\u2302');
}

TEST_F(TextCells, TextPaintedOverByGraphicsIsNotShownAsText) {
  PrintAt(6, 44, "- Oh No!", 14);
  // The next round clears the gallows area; the grid still holds the words.
  pixels.FillRect(0, 40, 639, 191, 0);
  PrintAt(16, 1, "X", 14);
  // Row 16 covers pixel rows 210 to 223, so the line cuts the letter at its seventh row.
  pixels.FillRect(0, 216, 639, 216, 12);  // a line through the middle of the X
  const TerminalFrame frame = Frame();
  // The words stand in pixel rows 70 to 83, inside the cleared area. The grid alone does not make
  // a cell text; the pixels must still show the character.
  for (int column = 43; column < 51; ++column) EXPECT_EQ(frame.At(column, 5), (TerminalCell{U' ', kBlack, kBlack}));
  EXPECT_NE(frame.At(0, 15).glyph, U'X');  // drawn as blocks, not as the letter
}

TEST_F(TextCells, ScaledUpStandInTheTopLeftOfTheirBlock) {
  PrintAt(1, 2, "A", 14);
  const TerminalFrame frame = Frame(2);
  // Checked first, as the cells read below exist only in a frame of the doubled size.
  ASSERT_EQ(frame.Columns(), 160);
  ASSERT_EQ(frame.Rows(), 50);
  EXPECT_EQ(frame.At(2, 0), (TerminalCell{U'A', kYellow, kBlack}));
  EXPECT_EQ(frame.At(3, 0), (TerminalCell{U' ', kBlack, kBlack}));
  EXPECT_EQ(frame.At(2, 1), (TerminalCell{U' ', kBlack, kBlack}));
}

using TypingCursor = ScreenFixture;

TEST_F(TypingCursor, StandsInTheTopLeftCellOfTheCursorsTextCell) {
  struct Case {
    const char* what;
    int row, column, scale;
    std::optional<FrameCell> expected;
  };
  // Each expected cell is the text position less 1, times the scale: row 5, column 20 at scale 2
  // gives 19 * 2 = 38 and 4 * 2 = 8.
  for (const Case& c :
       {Case{"after a prompt", 5, 20, 1, FrameCell{19, 4}}, Case{"scaled up", 5, 20, 2, FrameCell{38, 8}},
        Case{"home", 1, 1, 2, FrameCell{0, 0}}, Case{"bottom right", 25, 80, 2, FrameCell{158, 48}}}) {
    // The namespace is needed: in this file the bare name TypingCursor means the test fixture.
    const ScreenView view{pixels, palette, text, 1, gibbetry::TypingCursor{c.row, c.column, 7}};
    EXPECT_EQ(ComposeFrame(view, c.scale, BlockStyle::kSextants).Cursor(), c.expected) << c.what;
  }
  EXPECT_EQ(Frame().Cursor(), std::nullopt) << "no line is typed";
}

using BlockCells = ScreenFixture;

TEST_F(BlockCells, OnePixelLinesNeverVanish) {
  pixels.FillRect(0, 16, 639, 16, 12);     // the upper rule, in the top third of text row 2
  // Row 15 starts at pixel row 196, so 200 is offset 4, which already belongs to the middle third.
  pixels.FillRect(0, 200, 639, 200, 12);   // the lower rule, in the middle third of text row 15
  // 268 = 33 * 8 + 4, the first pixel of the right half of frame column 33.
  pixels.FillRect(268, 266, 268, 279, 2);  // a letter cell's line, in the right half of column 34
  const TerminalFrame frame = Frame();
  for (int column = 0; column < 80; ++column) {
    // One pixel row is enough to light its whole third, though most pixels there are background; a
    // majority vote would lose the line.
    EXPECT_EQ(frame.At(column, 1), (TerminalCell{U'\U0001FB02', kLightRed, kBlack})) << column;
    EXPECT_EQ(frame.At(column, 14), (TerminalCell{U'\U0001FB0B', kLightRed, kBlack})) << column;
  }
  EXPECT_EQ(frame.At(33, 19), (TerminalCell{U'\u2590', 0x00aa00, kBlack}));
}

TEST_F(BlockCells, CommonestColourIsTheBackground) {
  pixels.FillRect(8, 0, 15, 13, 6);  // text cell (1, 2) all brown but one black pixel row
  // Leaves 104 brown pixels against 8 black ones, so black becomes the foreground although it is
  // colour 0.
  pixels.FillRect(8, 13, 15, 13, 0);
  const TerminalFrame frame = Frame();
  // The bottom third holds black: drawn as black blocks on the brown background.
  EXPECT_EQ(frame.At(1, 0), (TerminalCell{U'\U0001FB2D', kBlack, 0xaa5500}));
}

TEST_F(BlockCells, HalfBlocksForConsolesWithoutSextants) {
  // Seven of the 14 pixel rows are yellow here, and the other seven in the next cell. The counts
  // are equal in both, and black stays the background.
  pixels.FillRect(0, 0, 7, 6, 14);
  pixels.FillRect(8, 7, 15, 13, 14);
  const TerminalFrame frame = Frame(1, BlockStyle::kHalfBlocks);
  EXPECT_EQ(frame.At(0, 0), (TerminalCell{U'\u2580', kYellow, kBlack}));
  EXPECT_EQ(frame.At(1, 0), (TerminalCell{U'\u2584', kYellow, kBlack}));
}

TEST(BlockStyle, ChosenByThePlayerElseByTheTerminal) {
  EXPECT_EQ(DetectBlockStyle("", "xterm-256color"), BlockStyle::kSextants);
  EXPECT_EQ(DetectBlockStyle("", "linux"), BlockStyle::kHalfBlocks);
  // An explicit choice wins over TERM in both directions; TERM counts only when the choice is
  // empty.
  EXPECT_EQ(DetectBlockStyle("half", "xterm-256color"), BlockStyle::kHalfBlocks);
  EXPECT_EQ(DetectBlockStyle("sextants", "linux"), BlockStyle::kSextants);
}

TEST(Layout, FitsTheLargestScaleCentred) {
  struct Case {
    int columns, rows;
    std::optional<FrameLayout> expected;
  };
  // Scale 2 needs 160 x 50, so 159 columns stay at scale 1 with margins (159 - 80) / 2 = 39 and
  // (60 - 25) / 2 = 17, rounded down. 400 x 120 still gets scale 2, with more room left around it.
  // Below 80 x 25 there is no layout.
  for (const Case& c :
       {Case{80, 25, FrameLayout{1, 0, 0}}, Case{100, 30, FrameLayout{1, 10, 2}}, Case{159, 60, FrameLayout{1, 39, 17}},
        Case{160, 50, FrameLayout{2, 0, 0}}, Case{400, 120, FrameLayout{2, 120, 35}}, Case{79, 25, std::nullopt},
        Case{80, 24, std::nullopt}}) {
    EXPECT_EQ(ChooseLayout(c.columns, c.rows), c.expected) << c.columns << " x " << c.rows;
  }
}

using FinalText = ScreenFixture;

TEST_F(FinalText, IsTheShownTextWithoutTrailingBlanks) {
  text.SetMode(ScreenMode::kText);
  text.Clear();
  text.NewLine();
  text.Print("Bye ANN!", LineEnding::kLineEnd);
  text.NewLine();
  // The empty first line is kept, as text follows it; the empty lines after the last text are
  // dropped.
  EXPECT_EQ(ShownText(View()), "\nBye ANN!\n");
}

TEST_F(FinalText, LeavesOutTextHiddenByGraphicsAndShowsControlCodesAsGlyphs) {
  PrintAt(6, 44, "- Oh No!", 14);
  pixels.FillRect(0, 40, 639, 191, 0);
  text.PutCell(24, 1, 27);
  text.PutCell(24, 3, 'A');
  // The hidden words leave row 6 as empty as its neighbours, so 23 line ends come before row 24.
  // Column 2 was never written and becomes a blank, which keeps the A in its place.
  EXPECT_EQ(ShownText(View()), std::string(23, '\n') + "\xe2\x86\x90 A\n");
}

}  // namespace
}  // namespace gibbetry::terminal
