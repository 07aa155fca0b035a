// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <set>
#include <vector>

#include "GameFiles.h"
#include "HeadlessGame.h"
#include "codec/GroupTable.h"
#include "codec/TextCodec.h"
#include "wordlist/WordListFile.h"
#include "wordlist/WordRules.h"

namespace gibbetry {
namespace {

using testing_support::RunRoutine;
using testing_support::SaveWordList;
using testing_support::TestFolder;

// The list is taken from the source tree, so these tests judge the file as it stands there and not
// a copy made by a build step.
const std::string kShippedList = std::string(GIBBETRY_SOURCE_DIR) + "/data/GIBBETRY.WDS";

// The shipped list as the game reads it, and the file as the game writes it back.
struct ShippedList {
  // The words come from the state right after loading, while the two byte strings are read from
  // disk before and after the save.
  WordList words;
  std::string shipped;
  std::string saved;
};

// The list is first copied into the test folder, because SaveWordList writes under the same name:
// the copy is overwritten and the source tree stays untouched. For the same reason the shipped
// bytes are read before the routine runs.
ShippedList LoadAndSaveShippedList() {
  TestFolder folder;
  ShippedList list;
  std::filesystem::copy_file(kShippedList, folder / kWordListFileName);
  list.shipped = folder.Read(kWordListFileName);
  RunRoutine(folder.Path(), "", [&](Game& game) {
    LoadWordList(game);
    list.words = game.state.words;
    SaveWordList(game);
  });
  list.saved = folder.Read(kWordListFileName);
  return list;
}

TEST(DefaultWordListTest, EveryWordIsPlayableAndTheFileComesBackByteForByte) {
  const ShippedList list = LoadAndSaveShippedList();
  // This one is an ASSERT because a list that failed to load would be empty, and every check in
  // the loop below would then pass without looking at a word.
  ASSERT_GT(list.words.size(), 5000u);
  std::set<std::string> seen;
  for (const std::string& word : list.words) {
    EXPECT_TRUE(word.size() >= 4 && word.size() <= 12) << word;
    EXPECT_TRUE(CanBeCompleted(word)) << word;
    EXPECT_EQ(WhyNotAWord(word), "") << word;
    EXPECT_EQ(UnpackText(PackText(word)), word) << word;
    // The second member of insert's result is false when the word is already in the set. is_sorted
    // below lets equal neighbours pass, so this is the check that finds duplicates.
    EXPECT_TRUE(seen.insert(word).second) << "twice: " << word;
  }
  EXPECT_TRUE(std::is_sorted(list.words.begin(), list.words.end()));
  EXPECT_EQ(list.saved, list.shipped);
}

TEST(DefaultWordListTest, TheGroupsFitTheListsLetterPairs) {
  const ShippedList list = LoadAndSaveShippedList();
  std::map<std::string, int> pairs;
  std::size_t plain_bytes = 0;
  std::size_t packed_bytes = 0;
  for (const std::string& word : list.words) {
    // Pairs overlap, so DOG counts once for DO and once for OG.
    for (std::size_t i = 0; i + 1 < word.size(); ++i) ++pairs[word.substr(i, 2)];
    plain_bytes += word.size();
    packed_bytes += PackText(word).size();
  }
  // Every one of the 50 most frequent pairs is a group (at an odd position of the table).
  std::vector<std::pair<int, std::string>> by_count;
  // The count goes first in the pair so that the reverse sort puts the most frequent letter pairs
  // at the front; equal counts fall in reverse order of their letters.
  for (const auto& [pair, count] : pairs) by_count.emplace_back(count, pair);
  std::sort(by_count.rbegin(), by_count.rend());
  const std::string_view table = GroupTable();
  for (std::size_t k = 0; k < 50; ++k) {
    const std::string& pair = by_count[k].second;
    bool is_group = false;
    // The step of two looks only at whole groups. In a table starting THER, TH and ER would be
    // groups, but HE, which straddles them, would not.
    for (std::size_t at = 0; at + 1 < table.size(); at += 2) is_group = is_group || table.substr(at, 2) == pair;
    EXPECT_TRUE(is_group) << pair << " occurs " << by_count[k].first << " times";
  }
  const double ratio = static_cast<double>(packed_bytes) / static_cast<double>(plain_bytes);
  std::cout << "The default list packs " << plain_bytes << " letters into " << packed_bytes << " bytes (" << ratio
            << ")\n";
  // The ratio leaves out line ends and the count line. For scale, FISH in two bytes is 0.5, CAT in
  // two is 0.67 and DOG in three is 1.
  EXPECT_LT(ratio, 0.62);
}

}  // namespace
}  // namespace gibbetry
