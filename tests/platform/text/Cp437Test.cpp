// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/text/Cp437.h"

#include <gtest/gtest.h>

#include <set>

#include "Cp437Text.h"

namespace gibbetry {
namespace {

using testing_support::Cp437ToUtf8;

struct Cp437Case {
  std::uint8_t code;
  const char* utf8;
};

class Cp437ToUtf8Test : public testing::TestWithParam<Cp437Case> {};

TEST_P(Cp437ToUtf8Test, GivesTheScreenGlyph) {
  EXPECT_EQ(Cp437ToUtf8(std::string(1, static_cast<char>(GetParam().code))), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(Samples, Cp437ToUtf8Test,
                         testing::Values(Cp437Case{0, " "}, Cp437Case{1, "\u263A"}, Cp437Case{2, "\u263B"},
                                         Cp437Case{3, "\u2665"}, Cp437Case{13, "\u266A"}, Cp437Case{27, "\u2190"},
                                         Cp437Case{31, "\u25BC"}, Cp437Case{'A', "A"}, Cp437Case{'~', "~"},
                                         Cp437Case{127, "\u2302"}, Cp437Case{128, "\u00C7"}, Cp437Case{149, "\u00F2"},
                                         Cp437Case{155, "\u00A2"}, Cp437Case{157, "\u00A5"}, Cp437Case{158, "\u20A7"},
                                         Cp437Case{162, "\u00F3"}, Cp437Case{175, "\u00BB"}, Cp437Case{201, "\u2554"},
                                         Cp437Case{219, "\u2588"}, Cp437Case{224, "\u03B1"}, Cp437Case{236, "\u221E"},
                                         Cp437Case{254, "\u25A0"}, Cp437Case{255, "\u00A0"}));

// A typing slip in the table shows up as two codes with one glyph; the terminal's reverse
// lookup of typed characters depends on every glyph being unique. Code 0 shows as a blank,
// like the space.
TEST(Cp437Table, EveryCodeHasItsOwnCodePoint) {
  std::set<char32_t> seen;
  for (int code = 1; code < 256; ++code) {
    EXPECT_TRUE(seen.insert(Cp437ToUnicode(static_cast<std::uint8_t>(code))).second) << "code " << code;
  }
}

TEST(Cp437Utf8, EncodesEveryLength) {
  std::string out;
  for (const char32_t code_point : {U'A', U'\u00E9', U'\u221E', U'\U0001F600'}) AppendUtf8(out, code_point);
  EXPECT_EQ(out, "A\u00E9\u221E\U0001F600");
}

}  // namespace
}  // namespace gibbetry
