// SPDX-License-Identifier: GPL-2.0-or-later
#include "codec/StorableText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codec/TextCodec.h"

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
      {"R2 D2", ""},  // a space packed alone is byte 0, which the line reader keeps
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
      {"CAF\xc9", character},  // a code page 437 letter above 127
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

// The reasons as the packed line shows them: a text that does not come back, or a byte the file
// cannot carry. WhyNotStorable finds them without packing most texts.
std::string ReasonInThePackedLine(const std::string& text) {
  const std::string packed = PackText(text);
  if (UnpackText(packed) != text) return "it holds a character that the file cannot store";
  for (const char byte : packed) {
    if (byte == '\r') return "a \"-\" not followed by a letter cannot be stored";
    if (byte == '\x1a') return "a \":\" not followed by a space cannot be stored";
  }
  return {};
}

TEST(WhyNotStorableTest, AgreesWithThePackedLineForEveryShortTextOfTheTelltaleCharacters) {
  const std::string characters = {'A', 'E',    'N',    'Z',    ' ',    '-',    ':',
                                  '~', '\x7f', '\x1f', '\x80', '\x0d', '\x1a', '\xff'};
  std::vector<std::string> texts = {""};
  for (std::size_t length = 0; length < 3; ++length) {
    std::vector<std::string> longer;
    for (const std::string& text : texts)
      for (const char c : characters) longer.push_back(text + c);
    for (const std::string& text : longer) ASSERT_EQ(WhyNotStorable(text), ReasonInThePackedLine(text)) << text;
    texts = std::move(longer);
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
