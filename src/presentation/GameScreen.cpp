// SPDX-License-Identifier: GPL-2.0-or-later
#include "presentation/GameScreen.h"

#include <array>
#include <string>

#include "platform/text/NumberFormat.h"
#include "presentation/Colours.h"
#include "presentation/FilledBox.h"
#include "presentation/GallowsFigure.h"
#include "presentation/MessageRows.h"

namespace gibbetry {

namespace {

constexpr int kKeyCodeWidth = 8;
// The ordinary status row is padded up to this column; the last column is left alone.
constexpr int kStatusPadEndColumn = kTextColumns - 1;

constexpr int kCellBottom = 280;

using namespace colour;

void Print(ConsoleServices& console, std::string_view text) { console.PrintItem(text, LineEnding::kNone); }
void Print(ConsoleServices& console, std::int16_t number) { console.PrintItem(number, LineEnding::kNone); }

// The green frame of the letter cells, one 16-pixel cell per letter, centred like the letters.
void DrawLetterCells(ConsoleServices& console, int word_length) {
  const int left = (38 - word_length) * 8 + 4;
  console.DrawLine(left, kCellTop, 8 * word_length + 308, kCellBottom, kGreen, LineStyle::kBox);
  for (int cell = 1; cell <= word_length; ++cell) {
    const int x = left + kCellWidth * cell;
    console.DrawLine(x, kCellTop, x, kCellBottom, kGreen, LineStyle::kLine);
  }
}

void DrawGallows(ConsoleServices& console) {
  FilledBox(console, 250, 40, 350, 50, kBrown);                  // the beam
  FilledBox(console, 250, 50, 263, 181, kBrown);                 // the post
  FilledBox(console, 210, 181, 340, 191, kBrown);                // the base the figure stands on
  console.DrawLine(263, 60, 273, 50, kBrown, LineStyle::kLine);  // the two edges of the brace
  console.DrawLine(263, 70, 283, 50, kBrown, LineStyle::kLine);
  console.FloodFill(264, 68, kBrown, kBrown);
}

// The four counters of programmer mode. A long name with large counters would run past the
// row's end and spill onto the rule below, where nothing ever erases it; so a counter that would
// pass column 80 is left out, with those after it. One that ends in column 80 is printed: its
// last character is the number's trailing space, and the cursor then waits past the row's end
// without wrapping until it is moved.
void PrintCounters(Game& game) {
  ConsoleServices& console = game.console;
  console.SetColours(kLightGrey, std::nullopt);
  const std::array<std::string, 4> counters = {
      "  Wrong:" + FormatNumber(game.round.wrongCount), "  Correct:" + FormatNumber(game.round.correctCount),
      "  Letters:" + FormatNumber(game.round.wordLength), "  Words:" + FormatNumber(game.state.wordCount)};
  for (const std::string& counter : counters) {
    if (console.CursorColumn() + static_cast<int>(counter.size()) - 1 > kTextColumns) return;
    Print(console, counter);
  }
}

}  // namespace

void DrawGameScreen(Game& game) {
  ConsoleServices& console = game.console;
  console.MoveCursor(kLetterRow, 1);
  Print(console, std::string(kTextColumns, ' '));
  console.MoveCursor(kKeyCodeRow, kKeyCodeColumn);
  Print(console, std::string(kKeyCodeWidth, ' '));
  FilledBox(console, 0, 40, 639, 191, kBlack);
  FilledBox(console, 0, kCellTop, 639, kCellBottom, kBlack);
  DrawLetterCells(console, game.round.wordLength);
  console.DrawLine(191, 314, 415, 342, kBlue, LineStyle::kBox);

  console.SetColours(kLightBlue, std::nullopt);
  console.MoveCursor(kPromptRow, 1);
  Print(console, "Input letter ");
  console.SetColours(kLightCyan, std::nullopt);
  Print(console, ">");

  console.DrawLine(0, 200, 639, 200, kLightRed, LineStyle::kLine);
  console.DrawLine(0, 16, 639, 16, kLightRed, LineStyle::kLine);
  DrawGallows(console);
}

void RefreshStatus(Game& game) {
  ConsoleServices& console = game.console;
  RoundState& round = game.round;
  const int row = console.CursorRow();
  const int column = console.CursorColumn();

  console.SetColours(kWhite, std::nullopt);
  console.MoveCursor(kStatusRow, 1);
  Print(console, game.state.playerName);
  Print(console, ":");
  Print(console, game.state.score);
  if (round.programmerMode) PrintCounters(game);
  // Erases what a longer status row left behind: programmer mode's counters, a higher score, or
  // a word count that another game's new list has made shorter.
  const int padding = kStatusPadEndColumn + 1 - console.CursorColumn();
  if (padding > 0) Print(console, std::string(static_cast<std::size_t>(padding), ' '));

  if (round.letterIndex >= 1 && round.letterIndex <= 26 && round.remainingLetters.size() == 26)
    round.remainingLetters[static_cast<std::size_t>(round.letterIndex - 1)] = ' ';
  console.MoveCursor(kPromptRow, kAlphabetColumn);
  console.SetColours(kYellow, std::nullopt);
  Print(console, round.remainingLetters);

  GallowsFigure(game);

  console.MoveCursor(row, column);
  console.SetColours(kLightGrey, kBlack);
}

void RestoreGameScreen(Game& game) {
  ConsoleServices& console = game.console;
  const RoundState& round = game.round;
  console.ClearScreen();
  DrawGameScreen(game);
  RefreshStatus(game);
  if (round.wordLength <= 0) return;
  console.SetColours(colour::kLightGreen, std::nullopt);
  for (int i = 1; i <= round.wordLength; ++i) {
    console.MoveCursor(kLetterRow, LetterColumn(i, round.wordLength));
    console.PrintItem(std::string(1, round.revealed[static_cast<std::size_t>(i - 1)]), LineEnding::kNone);
  }
}

}  // namespace gibbetry
