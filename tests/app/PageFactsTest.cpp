// SPDX-License-Identifier: GPL-2.0-or-later
// The web page's facts of the game's state, read from the screen, at every kind of screen of a
// whole game: they must tell what the game itself knows (its word, the guesses made), so that a
// screen drawn elsewhere than its constants say fails here rather than in the page's helpers.
#include "app/PageFacts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFiles.h"
#include "HeadlessGame.h"
#include "HeadlessWatcher.h"
#include "TestFolder.h"
#include "game/RunGame.h"
#include "platform/ega/ChangedRows.h"
#include "platform/ega/Framebuffer.h"
#include "platform/ega/Palette.h"
#include "platform/machine/Machine.h"
#include "platform/machine/ProgramRunner.h"
#include "platform/text/TextScreen.h"
#include "presentation/Colours.h"
#include "presentation/GameScreen.h"
#include "presentation/Prompts.h"

namespace gibbetry {
namespace {

// Facts read as the page reads them, from frame to frame, beside the same read whole.
struct FactsOfFrames {
  // The facts of the frame in `view`, kept from the last frame given; expects them to be the
  // facts that a new reader finds on the same screen.
  ScreenFacts Next(const ScreenView& view) {
    const std::vector<ega::RowSpan> changed = ega::TakeChangedRows(view.pixels, shown);
    const ScreenFacts kept = reader.Of(view, changed);
    EXPECT_EQ(ScreenFactsJson(kept), ScreenFactsJson(PageFacts().Of(view, {}))) << "on the screen\n"
                                                                                << view.text.DumpUtf8();
    return kept;
  }

  PageFacts reader;
  ega::Framebuffer shown;  // the pixels of the last frame given
};

// The headless front end, noting the facts of every screen shown, each change once.
class FactsWatcher final : public testing_support::HeadlessWatcher {
 public:
  using HeadlessWatcher::HeadlessWatcher;
  void ScreenChanged(const ScreenView& view) override {
    const ScreenFacts facts = frames_.Next(view);
    const std::string json = ScreenFactsJson(facts);
    if (seen.empty() || seen.back().json != json) seen.push_back({facts, json, view.text.DumpUtf8()});
  }
  void ProgramFinished(const ScreenView& view) override { ScreenChanged(view); }

  struct Seen {
    ScreenFacts facts;
    std::string json;
    std::string text;
  };
  std::vector<Seen> seen;

 private:
  FactsOfFrames frames_;
};

struct Expected {
  const char* what;
  AwaitedInput input;
  bool round;
  const char* word;
  const char* letters_left;
  int wrong_guesses;
};

bool Matches(const ScreenFacts& facts, const Expected& expected) {
  return facts.input == expected.input && facts.round == expected.round && facts.word == expected.word &&
         facts.letters_left == expected.letters_left && facts.wrong_guesses == expected.wrong_guesses;
}

TEST(PageFactsTest, TheFactsFollowAWholeGameThroughEveryKindOfScreen) {
  testing_support::TestFolder folder;
  testing_support::WriteWordList(folder, {"HARM"});
  // The name is typed, a right guess, a wrong one, Esc to the table, a key for its question, N.
  FactsWatcher watcher(testing_support::TitleKeys() +
                       "{wait:3}a{wait:3}x{wait:3}{Esc}{wait:5}{Enter}{wait:3}n{wait:3}");
  MachineSettings settings;
  settings.folder = folder.Path();
  settings.seed = 7;
  Machine machine(watcher, settings);
  RunProgram(machine, watcher, [](ConsoleServices& console, DeviceServices& devices) { RunGame(console, devices); });

  const std::string all = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const std::string without_a = "BCDEFGHIJKLMNOPQRSTUVWXYZ";
  const std::string without_ax = "BCDEFGHIJKLMNOPQRSTUVWYZ";
  const std::vector<Expected> in_order = {
      {"the name being typed", AwaitedInput::kLine, false, "", "", 0},
      {"a new word", AwaitedInput::kGuess, true, "    ", all.c_str(), 0},
      {"a right guess", AwaitedInput::kGuess, true, " A  ", without_a.c_str(), 0},
      {"a wrong guess", AwaitedInput::kGuess, true, " A  ", without_ax.c_str(), 1},
      {"the high-score table", AwaitedInput::kAnyKey, false, "", "", 0},
      {"the question after the table", AwaitedInput::kYesNo, false, "", "", 0},
      {"the farewell", AwaitedInput::kAnyKey, false, "", "", 0},
  };
  std::size_t at = 0;
  for (const Expected& expected : in_order) {
    while (at < watcher.seen.size() && !Matches(watcher.seen[at].facts, expected)) ++at;
    ASSERT_LT(at, watcher.seen.size()) << "no screen whose facts show " << expected.what << "; the last seen:\n"
                                       << watcher.seen.back().json << "\n"
                                       << watcher.seen.back().text;
  }
}

// A round's screen drawn by hand (the guess prompt and its alphabet, a framed word of two
// letters, one found), then changed in one way at a time, the facts read from frame to frame
// each time: a change at the edge of a text row's pixels, or in its cells alone, must reach
// the facts as a whole read finds them.
TEST(PageFactsTest, FactsKeptFromFrameToFrameFollowEveryKindOfChange) {
  struct Change {
    const char* what;
    void (*make)(ega::Framebuffer& pixels, TextScreen& text);
    const char* letters_left;
    const char* word;
  };
  const auto print_at = [](TextScreen& text, int row, int column, std::string_view what) {
    text.MoveCursor(row, column);
    text.Print(what, LineEnding::kNone);
  };
  static constexpr int kPromptTop = (kPromptRow - 1) * 14;
  const Change changes[] = {
      {"nothing", [](ega::Framebuffer&, TextScreen&) {}, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "A "},
      {"a line over the prompt row's first pixel row, under its letters A and B",
       [](ega::Framebuffer& pixels, TextScreen&) {
         pixels.FillRect((kAlphabetColumn - 1) * 8, kPromptTop, (kAlphabetColumn + 1) * 8 - 1, kPromptTop, 9);
       },
       "CDEFGHIJKLMNOPQRSTUVWXYZ", "A "},
      {"a line over the prompt row's last pixel row, under its letter Z",
       [](ega::Framebuffer& pixels, TextScreen&) {
         pixels.FillRect((kAlphabetColumn + 24) * 8, kPromptTop + 13, (kAlphabetColumn + 25) * 8 - 1, kPromptTop + 13,
                         9);
       },
       "ABCDEFGHIJKLMNOPQRSTUVWXY", "A "},
      {"a line just below the prompt row",
       [](ega::Framebuffer& pixels, TextScreen&) { pixels.FillRect(0, kPromptTop + 14, 639, kPromptTop + 14, 9); },
       "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "A "},
      {"the letter row's cells put back from a copy without its letter, its pixels kept",
       [](ega::Framebuffer&, TextScreen& text) {
         ega::Framebuffer elsewhere;
         TextScreen copy(elsewhere);
         copy.PutBack(text);
         copy.MoveCursor(kLetterRow, LetterColumn(1, 2));
         copy.Print(" ", LineEnding::kNone);
         text.PutBack(copy);
       },
       "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "  "},
      {"a letter of the alphabet guessed and the word's second letter found",
       [](ega::Framebuffer&, TextScreen& text) {
         text.MoveCursor(kPromptRow, kAlphabetColumn + 1);
         text.Print(" ", LineEnding::kNone);
         text.MoveCursor(kLetterRow, LetterColumn(2, 2));
         text.Print("B", LineEnding::kNone);
       },
       "ACDEFGHIJKLMNOPQRSTUVWXYZ", "AB"},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    ega::Framebuffer pixels;
    const ega::Palette palette;
    TextScreen text(pixels);
    text.SetMode(ScreenMode::kGraphics);
    print_at(text, kPromptRow, 1, kGuessPrompt);
    print_at(text, kPromptRow, kAlphabetColumn, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    print_at(text, kLetterRow, LetterColumn(1, 2), "A");
    pixels.FillRect(0, kCellTop, 2 * kCellWidth, kCellTop, colour::kGreen);
    FactsOfFrames frames;
    frames.Next(ScreenView{pixels, palette, text, 1});
    change.make(pixels, text);
    const ScreenFacts facts = frames.Next(ScreenView{pixels, palette, text, 2});
    EXPECT_EQ(facts.letters_left, change.letters_left);
    EXPECT_EQ(facts.word, change.word);
  }
}

// The JSON object names the places the page's helpers look at, from the same constants as the
// screen: a guess screen's alphabet line is where the facts say.
TEST(PageFactsTest, TheJsonGivesTheStateAndThePlacesOfTheScreen) {
  ScreenFacts facts;
  facts.input = AwaitedInput::kGuess;
  facts.round = true;
  facts.word = "H A";
  facts.letters_left = "BC";
  facts.wrong_guesses = 3;
  EXPECT_EQ(ScreenFactsJson(facts),
            "{\"input\":\"guess\",\"round\":true,\"word\":[\"H\",null,\"A\"],\"lettersLeft\":\"BC\",\"wrongGuesses\":3,"
            "\"hangingWrongGuesses\":10,\"statusRow\":1,\"messageRows\":[16,17],\"noticeRow\":17,\"letterRow\":20,"
            "\"alphabet\":{\"row\":24,\"column\":26,\"letters\":26}}");
}

}  // namespace
}  // namespace gibbetry
