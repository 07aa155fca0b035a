// SPDX-License-Identifier: GPL-2.0-or-later
#include "codec/StorableText.h"

#include <gtest/gtest.h>

#include <string>

#include "wordlist/WordRules.h"

namespace gibbetry {
namespace {

struct StorableCase {
  std::string text;
  std::string reason;  // empty: storable
};

TEST(WhyNotStorableTest, NamesTheFirstReason) {
  const std::string hyphen = "a \"-\" not followed by a letter cannot be stored";
  const std::string colon = "a \":\" not followed by a space cannot be stored";
  const std::string character = "it holds a character that the file cannot store";
  const StorableCase cases[] = {
      {"", ""},
      {"CAT", ""},
      {"ANN LEE", ""},
      {"R2 D2", ""},            // a space packed alone is byte 0, which the line reader keeps
      {"A  B", ""},
      {"JEAN-PAUL", ""},
      {"MARY-ANNE O'NEIL", ""},
      {"RE: X", ""},
      {"~{|}`", ""},
      {"BOB-", hyphen},
      {"A--B", hyphen},
      {"A- B", hyphen},
      {"X:Y", colon},
      {"END:", colon},
      {"CAF\xc9", character},   // a code page 437 letter above 127
      {"TAB\tX", character},
      {"A\rB", character},
  };
  for (const StorableCase& c : cases) EXPECT_EQ(WhyNotStorable(c.text), c.reason) << c.text;
}

TEST(WhyNotStorableTest, AHyphenBeforeALetterIsSafeWhereverTheParseMeetsIt) {
  // The greedy parse reaches the hyphen either at the start of a pair or as the second
  // character of one, depending on what comes before: try both alignments for every letter.
  for (char before = 'A'; before <= 'Z'; ++before)
    for (char after = 'A'; after <= 'Z'; ++after)
      for (const std::string prefix : {"", "E", "IN", "QX"}) {
        const std::string name = prefix + before + "-" + after;
        ASSERT_EQ(WhyNotStorable(name), "") << name;
      }
}

TEST(WhyNotAWordTest, RefusesEmptyAndOverLongWordsAndWhatTheFileCannotHold) {
  EXPECT_EQ(WhyNotAWord(""), "an empty word cannot be played");
  EXPECT_EQ(WhyNotAWord(std::string(38, 'A')), "");
  EXPECT_EQ(WhyNotAWord(std::string(39, 'A')), "it has 39 characters; the screen shows at most 38");
  EXPECT_EQ(WhyNotAWord("DOG-"), "a \"-\" not followed by a letter cannot be stored");
  EXPECT_EQ(WhyNotAWord("ICE CREAM"), "");
}

TEST(CanBeCompletedTest, OnlyCapitalLetters) {
  EXPECT_TRUE(CanBeCompleted("CAT"));
  EXPECT_FALSE(CanBeCompleted("ICE CREAM"));
  EXPECT_FALSE(CanBeCompleted("cat"));
  EXPECT_FALSE(CanBeCompleted("R2D2"));
}

}  // namespace
}  // namespace gibbetry
