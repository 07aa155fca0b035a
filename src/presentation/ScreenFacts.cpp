// SPDX-License-Identifier: GPL-2.0-or-later
#include "presentation/ScreenFacts.h"

#include <charconv>

#include "platform/ConsoleServices.h"
#include "presentation/Colours.h"
#include "presentation/GallowsFigure.h"
#include "presentation/GameScreen.h"
#include "presentation/MessageRows.h"
#include "presentation/Prompts.h"

namespace gibbetry {

namespace {

// Works out the state of the game from the finished screen alone, its characters and pixels, and
// writes it as JSON. ReadScreenFacts first looks for the guess prompt, which tells whether a round
// is on, and then decides which input is awaited. In a round it reads the alphabet line and the
// word's cells, and derives the wrong guesses from the two. ScreenFactsJson then writes those
// facts together with the fixed screen positions. The reading relies on the layout constants that
// the drawing code uses, so both must change together.
constexpr int kScreenWidth = 640;

// A prompt as the screen shows it while it waits: its trailing blanks are blank cells.
constexpr std::string_view WithoutTrailingBlanks(std::string_view text) {
  // For text of blanks alone, npos + 1 wraps to 0 and the result is empty.
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// The row's characters, from column 1.
std::string_view Row(const ShownScreen& screen, int row) {
  // A view into the screen's own characters, valid only while they live; the row must be 1-25, as
  // nothing checks it here.
  return std::string_view(screen.characters.data() + (row - 1) * kTextColumns, kTextColumns);
}

char At(const ShownScreen& screen, int row, int column) {
  return Row(screen, row)[static_cast<std::size_t>(column - 1)];
}

// The word's length from the width of its cells' frame (a cell of kCellWidth pixels a letter
// and one closing pixel), then its letters from the letter row.
std::string WordLetters(const ShownScreen& screen) {
  int framed = 0;
  for (int x = 0; x < kScreenWidth; ++x)
    if (screen.pixels[kCellTop * kScreenWidth + x] == colour::kGreen) ++framed;
  // Five letters give a frame 81 pixels wide, and (81 - 1) / 16 is 5. Any other green pixel on
  // this pixel row would falsify the count.
  const int length = framed > 0 ? (framed - 1) / kCellWidth : 0;
  std::string word(static_cast<std::size_t>(length), ' ');
  for (int i = 1; i <= length; ++i)
    word[static_cast<std::size_t>(i - 1)] = At(screen, kLetterRow, LetterColumn(i, length));
  return word;
}

// The play-again question is the last text on the screen until it is answered.
bool AsksToPlayAgain(const ShownScreen& screen) {
  constexpr std::string_view kShown = WithoutTrailingBlanks(kPlayAgainPrompt);
  // Searched from the bottom up: the first row that is not blank decides, and it must hold the
  // question alone, from column 1.
  for (int row = kTextRows; row >= 1; --row) {
    const std::string_view text = Row(screen, row);
    const std::size_t end = text.find_last_not_of(' ') + 1;
    if (end > 0) return text.substr(0, end) == kShown;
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
  // Outside the switch, so that a value with no case of its own also gets a name.
  return "any-key";
}

// A JSON object written into a buffer of its own, which no object of the facts outgrows.
class JsonWriter {
 public:
  void Text(std::string_view text) {
    // Characters beyond the buffer's end are dropped, never written.
    for (const char c : text)
      if (length_ < sizeof buffer_) buffer_[length_++] = c;
  }
  void Number(int value) {
    // When the number does not fit, to_chars returns the buffer's end, so length_ stays within
    // bounds.
    length_ = static_cast<std::size_t>(std::to_chars(buffer_ + length_, buffer_ + sizeof buffer_, value).ptr - buffer_);
  }
  // `"name":` after a comma, unless it opens its object.
  void Name(std::string_view name) {
    if (length_ > 0 && buffer_[length_ - 1] != '{') Text(",");
    Text("\"");
    Text(name);
    Text("\":");
  }
  void NumberField(std::string_view name, int value) {
    Name(name);
    Number(value);
  }
  std::string Written() const { return std::string(buffer_, length_); }

 private:
  char buffer_[512];
  std::size_t length_ = 0;
};

}  // namespace

ScreenFacts ReadScreenFacts(const ShownScreen& screen) {
  ScreenFacts facts;
  facts.round = Row(screen, kPromptRow).starts_with(WithoutTrailingBlanks(kGuessPrompt));
  // Typing comes first: a line being typed counts as a line even while the guess prompt is on the
  // screen.
  if (screen.typing) {
    facts.input = AwaitedInput::kLine;
  } else if (facts.round) {
    facts.input = AwaitedInput::kGuess;
  } else if (AsksToPlayAgain(screen)) {
    facts.input = AwaitedInput::kYesNo;
  }
  if (!facts.round) return facts;

  char left[kAlphabetLetters];
  std::size_t left_count = 0;
  // Guessed letters are blanks on the alphabet line, so those that remain are the ones not yet
  // tried.
  for (const char letter : Row(screen, kPromptRow).substr(kAlphabetColumn - 1, kAlphabetLetters))
    if (letter >= 'A' && letter <= 'Z') left[left_count++] = letter;
  facts.letters_left.assign(left, left_count);
  facts.word = WordLetters(screen);
  bool revealed[kAlphabetLetters] = {};
  int revealed_letters = 0;
  for (const char letter : facts.word) {
    // A letter that occurs twice in the word took one guess, so it counts once; cells still blank
    // are skipped.
    if (letter < 'A' || letter > 'Z' || revealed[letter - 'A']) continue;
    revealed[letter - 'A'] = true;
    ++revealed_letters;
  }
  // Every letter gone from the alphabet line is either in the word or wrong: 20 left and 4
  // revealed make 26 - 20 - 4 = 2 wrong.
  facts.wrong_guesses = kAlphabetLetters - static_cast<int>(left_count) - revealed_letters;
  return facts;
}

std::string ScreenFactsJson(const ScreenFacts& facts) {
  JsonWriter json;
  json.Text("{");
  json.Name("input");
  json.Text("\"");
  json.Text(InputName(facts.input));
  json.Text("\"");
  json.Name("round");
  json.Text(facts.round ? "true" : "false");
  json.Name("word");
  for (std::size_t i = 0; i < facts.word.size(); ++i) {
    json.Text(i == 0 ? "[" : ",");
    const char letter[] = {'"', facts.word[i], '"'};
    // A cell not yet found becomes null, so a blank and an A give [null,"A"]. The length 3 is
    // passed because `letter` has no terminator.
    json.Text(facts.word[i] == ' ' ? std::string_view("null") : std::string_view(letter, 3));
  }
  // The loop opens the array at its first letter, so an empty word needs both brackets here.
  json.Text(facts.word.empty() ? "[]" : "]");
  json.Name("lettersLeft");
  json.Text("\"");
  json.Text(facts.letters_left);
  json.Text("\"");
  json.NumberField("wrongGuesses", facts.wrong_guesses);
  json.NumberField("hangingWrongGuesses", kGallowsPieces);
  json.NumberField("statusRow", kStatusRow);
  json.Name("messageRows");
  json.Text("[");
  json.Number(kMessageRow);
  json.Text(",");
  json.Number(kMessageRow + 1);
  json.Text("]");
  json.NumberField("noticeRow", kNoticeRow);
  json.NumberField("letterRow", kLetterRow);
  json.Name("alphabet");
  json.Text("{");
  json.NumberField("row", kPromptRow);
  json.NumberField("column", kAlphabetColumn);
  json.NumberField("letters", kAlphabetLetters);
  // Closes the alphabet object, then the outer one.
  json.Text("}}");
  return json.Written();
}

}  // namespace gibbetry
