// SPDX-License-Identifier: GPL-2.0-or-later
// Two games in one folder editing the word list at once, each from the list it loaded at its
// start: both edits hold, since each one is made to the file as it is by then. The test keeps
// the word list's lock until both games wait for it, so that both have loaded the list before
// either writes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <set>

#include "GameFiles.h"
#include "GameProcess.h"
#include "HeadlessGame.h"
#include "wordlist/WordListFile.h"

namespace gibbetry::testing_support {
namespace {

// Long enough for both games to start, load the list and reach their edits.
constexpr unsigned kSecondsUntilBothWait = 1;

struct EditRace {
  const char* name;
  const char* edit_a;
  const char* edit_b;
  std::set<WordList> results;  // what the file may hold afterwards: one for each order of the two
};

void PrintTo(const EditRace& race, std::ostream* out) { *out << race.name; }

class ConcurrentEdit : public testing::TestWithParam<EditRace> {};

TEST_P(ConcurrentEdit, BothEditsHold) {
  const EditRace& race = GetParam();
  TestFolder folder;
  WriteWordList(folder, {"CAT", "DOG", "BIRD"});
  HeldLock held(folder, kWordListFileName);
  BackgroundGame a(folder.Path(), WithKeys(kIntoProgrammerMode + race.edit_a));
  BackgroundGame b(folder.Path(), WithKeys(kIntoProgrammerMode + race.edit_b));
  ::sleep(kSecondsUntilBothWait);
  held.Release();
  for (BackgroundGame* game : {&a, &b}) {
    const GameOutcome outcome = game->Finish();
    EXPECT_EQ(outcome.exit_status, 0) << outcome.screen << outcome.errors;
  }
  std::set<std::string> allowed;
  for (const WordList& words : race.results) allowed.insert(WordListFileBytes(words));
  EXPECT_TRUE(allowed.contains(folder.Read(kWordListFileName))) << folder.Read(kWordListFileName);
}

INSTANTIATE_TEST_SUITE_P(
    Races, ConcurrentEdit,
    testing::Values(EditRace{"TwoDeletions", "{Del}dog{Enter}{Enter}", "{Del}cat{Enter}{Enter}", {{"BIRD"}}},
                    EditRace{"TwoAdditions",
                             "{Ins}yak{Enter}{Enter}",
                             "{Ins}zebra{Enter}{Enter}",
                             {{"CAT", "DOG", "BIRD", "YAK", "ZEBRA"}, {"CAT", "DOG", "BIRD", "ZEBRA", "YAK"}}},
                    EditRace{"OneDeletionTwice", "{Del}dog{Enter}{Enter}", "{Del}dog{Enter}{Enter}", {{"CAT", "BIRD"}}},
                    EditRace{"AnAdditionAndADeletion",
                             "{Ins}yak{Enter}{Enter}",
                             "{Del}cat{Enter}{Enter}",
                             {{"DOG", "BIRD", "YAK"}}}),
    [](const testing::TestParamInfo<EditRace>& race) { return std::string(race.param.name); });

}  // namespace
}  // namespace gibbetry::testing_support
