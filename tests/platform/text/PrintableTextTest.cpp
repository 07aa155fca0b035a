// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/text/PrintableText.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text/Utf8.h"

namespace gibbetry {
namespace {

// Runs byte strings through PrintableText, DecodeUtf8 and IsIncompleteUtf8 and compares the
// answers with fixed tables. The first table holds each input beside its escaped form, the second
// beside its code point, or nothing where the decoder must refuse. The same kinds of malformed
// input, overlong and cut short, appear in both, so escaping and decoding are held to one idea of
// well-formed text.
struct PrintableCase {
  std::string text;
  std::string shown;
};

class PrintableTextTest : public ::testing::TestWithParam<PrintableCase> {};

TEST_P(PrintableTextTest, EscapesEveryByteThatATerminalWouldActOn) {
  EXPECT_EQ(PrintableText(GetParam().text), GetParam().shown);
}

// The C1 case splits its literal because a hex escape swallows every hex digit after it, so \x9b31
// would be read as one number. The last case doubles a real backslash, which keeps a typed \x1b
// distinct from an escaped byte 1b.
INSTANTIATE_TEST_SUITE_P(Bytes, PrintableTextTest,
                         ::testing::Values(PrintableCase{"GIBBETRY.WDS", "GIBBETRY.WDS"},
                                           PrintableCase{"\x1b]2;X\x07", "\\x1b]2;X\\x07"},
                                           PrintableCase{"a\tb\r\n\x7f", "a\\x09b\\x0d\\x0a\\x7f"},
                                           PrintableCase{"caf\xc3\xa9", "caf\xc3\xa9"},
                                           PrintableCase{"\xc2\x9b"
                                                         "31m",
                                                         "\\xc2\\x9b31m"},           // C1 control
                                           PrintableCase{"\xc0\xaf", "\\xc0\\xaf"},  // overlong '/'
                                           PrintableCase{"\xe2\x82", "\\xe2\\x82"},  // cut short
                                           PrintableCase{"back\\x1b", "back\\\\x1b"}));

struct DecodeCase {
  std::string text;
  std::optional<char32_t> code_point;
};

class DecodeUtf8Test : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeUtf8Test, ReadsWellFormedCharactersAndRefusesTheRest) {
  const std::optional<Utf8Character> character = DecodeUtf8(GetParam().text);
  // Stops here on a mismatch, so the expected code point is present whenever it is dereferenced
  // below.
  ASSERT_EQ(character.has_value(), GetParam().code_point.has_value());
  if (character) {
    EXPECT_EQ(character->code_point, *GetParam().code_point);
    // Each accepted sample is one character, so its length in bytes must be that of the whole
    // string, for example 4 for U+1F642.
    EXPECT_EQ(character->length, GetParam().text.size());
  }
}

// The overlong c1 81 would give 0x41, a second spelling of 'A'; ed a0 80 would give U+D800 and f4
// 90 80 80 U+110000, the first value out of range.
INSTANTIATE_TEST_SUITE_P(Forms, DecodeUtf8Test,
                         ::testing::Values(DecodeCase{"A", U'A'}, DecodeCase{"\xc3\xa9", U'\u00e9'},
                                           DecodeCase{"\xe2\x96\x88", U'\u2588'},
                                           DecodeCase{"\xf0\x9f\x99\x82", U'\U0001F642'},
                                           DecodeCase{"\xc1\x81", std::nullopt},          // overlong two bytes
                                           DecodeCase{"\xe0\x80\xaf", std::nullopt},      // overlong three bytes
                                           DecodeCase{"\xf0\x82\x82\xac", std::nullopt},  // overlong four bytes
                                           DecodeCase{"\xed\xa0\x80", std::nullopt},      // surrogate
                                           DecodeCase{"\xf4\x90\x80\x80", std::nullopt},  // past U+10FFFF
                                           DecodeCase{"\x80", std::nullopt}, DecodeCase{"\xc3", std::nullopt}));

TEST(IsIncompleteUtf8Test, TellsAHalfCharacterFromABadOne) {
  EXPECT_TRUE(IsIncompleteUtf8("\xe2\x96"));
  EXPECT_FALSE(IsIncompleteUtf8("\xe2\x41"));
  EXPECT_FALSE(IsIncompleteUtf8("\x80"));
  EXPECT_FALSE(IsIncompleteUtf8("A"));
}

}  // namespace
}  // namespace gibbetry
