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
#include "platform/machine/Machine.h"
#include "platform/machine/ProgramRunner.h"

namespace gibbetry {
namespace {

// The headless front end, noting the facts of every screen shown, each change once.
class FactsWatcher final : public testing_support::HeadlessWatcher {
 public:
  using HeadlessWatcher::HeadlessWatcher;
  void ScreenChanged(const ScreenView& view) override {
    const std::string json = PageFactsJson(view);
    if (seen.empty() || seen.back().json != json) seen.push_back({PageFactsOf(view), json, view.text.DumpUtf8()});
  }
  void ProgramFinished(const ScreenView& view) override { ScreenChanged(view); }

  struct Seen {
    ScreenFacts facts;
    std::string json;
    std::string text;
  };
  std::vector<Seen> seen;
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
