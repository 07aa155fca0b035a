// SPDX-License-Identifier: GPL-2.0-or-later
#include "presentation/ScreenFacts.h"

#include <set>

#include "presentation/Colours.h"
#include "presentation/GallowsFigure.h"
#include "presentation/GameScreen.h"
#include "presentation/MessageRows.h"
#include "presentation/Prompts.h"

namespace gibbetry {

namespace {

constexpr int kScreenWidth = 640;

std::string Row(const ShownScreen& screen, int row) {
  return row >= 1 && row <= static_cast<int>(screen.rows.size()) ? screen.rows[static_cast<std::size_t>(row - 1)]
                                                                    : std::string();
}

char At(const std::string& text, int column) {
  return column >= 1 && column <= static_cast<int>(text.size()) ? text[static_cast<std::size_t>(column - 1)] : ' ';
}

std::string WithoutTrailingBlanks(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The word's length from the width of its cells' frame (a cell of kCellWidth pixels a letter
// and one closing pixel), then its letters from the letter row.
std::string WordLetters(const ShownScreen& screen) {
  int framed = 0;
  for (int x = 0; x < kScreenWidth; ++x)
    if (screen.colour_at(x, kCellTop) == colour::kGreen) ++framed;
  const int length = framed > 0 ? (framed - 1) / kCellWidth : 0;
  const std::string letters = Row(screen, kLetterRow);
  std::string word;
  for (int i = 1; i <= length; ++i) word += At(letters, LetterColumn(i, length));
  return word;
}

// The play-again question is the last text on the screen until it is answered.
bool AsksToPlayAgain(const ShownScreen& screen) {
  for (auto row = screen.rows.rbegin(); row != screen.rows.rend(); ++row) {
    if (row->find_first_not_of(' ') == std::string::npos) continue;
    return *row == WithoutTrailingBlanks(std::string(kPlayAgainPrompt));
  }
  return false;
}

const char* InputName(AwaitedInput input) {
  switch (input) {
    case AwaitedInput::kYesNo: return "yes-no";
    case AwaitedInput::kLine: return "line";
    case AwaitedInput::kGuess: return "guess";
    case AwaitedInput::kAnyKey: break;
  }
  return "any-key";
}

}  // namespace

ScreenFacts ReadScreenFacts(const ShownScreen& screen) {
  ScreenFacts facts;
  const std::string prompt_row = Row(screen, kPromptRow);
  facts.round = prompt_row.starts_with(WithoutTrailingBlanks(std::string(kGuessPrompt)));
  if (screen.typing) {
    facts.input = AwaitedInput::kLine;
  } else if (facts.round) {
    facts.input = AwaitedInput::kGuess;
  } else if (AsksToPlayAgain(screen)) {
    facts.input = AwaitedInput::kYesNo;
  }
  if (!facts.round) return facts;

  for (int column = kAlphabetColumn; column < kAlphabetColumn + kAlphabetLetters; ++column) {
    const char letter = At(prompt_row, column);
    if (letter >= 'A' && letter <= 'Z') facts.letters_left += letter;
  }
  facts.word = WordLetters(screen);
  std::set<char> revealed;
  for (const char letter : facts.word)
    if (letter != ' ') revealed.insert(letter);
  facts.wrong_guesses = kAlphabetLetters - static_cast<int>(facts.letters_left.size() + revealed.size());
  return facts;
}

std::string ScreenFactsJson(const ScreenFacts& facts) {
  const auto number = [](int value) { return std::to_string(value); };
  std::string word = "[";
  for (const char letter : facts.word) {
    if (word.size() > 1) word += ',';
    word += letter == ' ' ? std::string("null") : "\"" + std::string(1, letter) + "\"";
  }
  word += ']';
  return std::string("{\"input\":\"") + InputName(facts.input) + "\",\"round\":" + (facts.round ? "true" : "false") +
         ",\"word\":" + word + ",\"lettersLeft\":\"" + facts.letters_left + "\",\"wrongGuesses\":" +
         number(facts.wrong_guesses) + ",\"hangingWrongGuesses\":" + number(kGallowsPieces) +
         ",\"statusRow\":" + number(kStatusRow) + ",\"messageRows\":[" + number(kMessageRow) + "," +
         number(kMessageRow + 1) + "],\"noticeRow\":" + number(kNoticeRow) + ",\"letterRow\":" + number(kLetterRow) +
         ",\"alphabet\":{\"row\":" + number(kPromptRow) + ",\"column\":" + number(kAlphabetColumn) +
         ",\"letters\":" + number(kAlphabetLetters) + "}}";
}

}  // namespace gibbetry
