// SPDX-License-Identifier: GPL-2.0-or-later
#include "codec/TextCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>

#include "GameFiles.h"
#include "codec/GroupTable.h"

namespace gibbetry {
namespace {

using testing_support::Bytes;

// Codes 96 and up index this table two characters at a time, so its length and the pairing from
// even positions decide what each packed byte means.
TEST(GroupTableTest, HoldsPrintableCharactersAndNoGroupTwice) {
  const std::string_view table = GroupTable();
  // The odd size is needed: 159 pairs take the codes 96 to 254, and the one character left over
  // belongs to 255.
  ASSERT_EQ(table.size(), 319u);
  for (const char c : table) EXPECT_TRUE(c >= 32 && c <= 126) << static_cast<int>(c);
  // A group that occurs twice wastes a code: only its first occurrence is ever packed.
  std::set<std::string_view> groups;
  // Stops before the unpaired last character: the last pair starts at 316, and 318 is never taken
  // as a group.
  for (std::size_t at = 0; at + 1 < table.size(); at += 2)
    EXPECT_TRUE(groups.insert(table.substr(at, 2)).second) << table.substr(at, 2);
  EXPECT_EQ(groups.size(), static_cast<std::size_t>(kGroupCount));
}

struct PackCase {
  const char* what;
  std::string plain;
  // A std::string, because packed text may hold byte 0, where a C string would end.
  std::string packed;
};

// Packing takes a pair if it is a group and otherwise one character, as its code minus 32. HANGMAN
// goes HA 179, NG 98, MA 165, and the N left over is 78 - 32 = 46.
TEST(PackTextTest, PacksGreedilyAndUnpacksBack) {
  const PackCase cases[] = {
      {"empty", "", ""},
      {"one character is never looked up", "A", Bytes({33})},
      {"a lone group at the table's first position", "IN", Bytes({96})},
      {"an odd-length text ends on a single character", "INE", Bytes({96, 37})},
      {"a pair that straddles two groups takes its later group", "NE", Bytes({128})},
      {"a pair found only straddling packs singly; its second letter starts the next pair", "SNOW",
       Bytes({51, 206, 55})},
      {"a pair that is no group at all", "EE", Bytes({37, 37})},
      {"a word", "HANGMAN", Bytes({179, 98, 165, 46})},
      {"a space packed alone is byte 0", "B C", Bytes({34, 0, 35})},
      {"a name with a letter-space group", "ANN LEE", Bytes({118, 221, 110, 37})},
      {"a hyphen before a letter is a group", "JEAN-PAUL", Bytes({42, 127, 46, 244, 33, 184})},
      {"a hyphen at the end packs alone into 13", "B-", Bytes({34, 13})},
      {"a colon before a letter packs alone into 26", "X:Y", Bytes({56, 26, 57})},
      {"character 127 is the last single code", "\x7f", Bytes({95})},
  };
  for (const PackCase& c : cases) {
    EXPECT_EQ(PackText(c.plain), c.packed) << c.what;
    EXPECT_EQ(UnpackText(c.packed), c.plain) << c.what;
  }
}

TEST(UnpackTextTest, EverySingleCodeIsOneCharacterAndByte255TheTablesLastAlone) {
  for (int code = 0; code <= 95; ++code)
    EXPECT_EQ(UnpackText(Bytes({code})), std::string(1, static_cast<char>(code + 32)));
  EXPECT_EQ(UnpackText(Bytes({255})), "E");
  // 254 - 96 = 158, so the pair starts at table position 316, just before the lone last character.
  EXPECT_EQ(UnpackText(Bytes({254})), "-Z");
  // Byte 255 gives one character even with another byte after it; the 0 still unpacks to its own
  // space.
  EXPECT_EQ(UnpackText(Bytes({96, 255, 0})), "INE ");
}

// Its answer lets the word list skip the closer look of WhyNotStorable: it must be false for every
// code that gives a "-" or a ":", alone or in a group, at any place of the text.
TEST(UnpackInPlaceTest, SaysWhetherEveryCharacterIsPlainForEveryCode) {
  for (int code = 0; code <= 255; ++code) {
    // Byte 33 is a plain "A", so only the tested code can make the answer false, whether it stands
    // alone, last or first.
    for (const std::string& packed : {Bytes({code}), Bytes({33, code}), Bytes({code, 33})}) {
      // A fresh copy, since the call overwrites its argument and the packed form is needed again
      // below.
      std::string text = packed;
      const bool plain = UnpackInPlace(text);
      // Judged from the unpacked text, so it relies on the comparison with UnpackText below to
      // show that this text is right.
      const bool expected = std::all_of(text.begin(), text.end(), [](char c) {
        return static_cast<unsigned char>(c) >= 32 && static_cast<unsigned char>(c) <= 127 && c != '-' && c != ':';
      });
      EXPECT_EQ(plain, expected) << "code " << code << ", unpacked \"" << text << "\"";
      EXPECT_EQ(text, UnpackText(packed));
    }
  }
}

TEST(PackTextTest, CharactersAbove127DoNotComeBack) {
  // Character 200 packs singly to 168, which unpacks as a group.
  EXPECT_EQ(PackText("\xc8"), Bytes({168}));
  EXPECT_EQ(UnpackText(Bytes({168})), "IL");
}

TEST(TextCodecTest, RandomPrintableTextsComeBack) {
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> length(0, 60);
  // 127 is the highest character that survives: 127 - 32 = 95 is the last single code, while 128
  // would become 96, a group.
  std::uniform_int_distribution<int> character(32, 127);
  // Mostly capitals, spaces and hyphens, which meet the groups most often.
  std::uniform_int_distribution<int> name_character(0, 28);
  for (int round = 0; round < 20000; ++round) {
    std::string text(static_cast<std::size_t>(length(random)), ' ');
    const bool name_like = round % 2 == 0;
    for (char& c : text) {
      const int pick = name_character(random);
      // Picks 0 to 25 are letters, 26 a space, 27 a hyphen and 28 a colon; odd rounds draw from
      // the whole range instead.
      c = static_cast<char>(name_like ? (pick < 26    ? 'A' + pick
                                         : pick == 26 ? ' '
                                         : pick == 27 ? '-'
                                                      : ':')
                                      : character(random));
    }
    ASSERT_EQ(UnpackText(PackText(text)), text);
  }
}

}  // namespace
}  // namespace gibbetry
