// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/frontends/headless/KeyScript.h"

#include <gtest/gtest.h>

namespace gibbetry {
namespace {

// Checks ParseKeyScript by two tables. One pairs scripts with the timed events they must give; the
// other pairs faulty scripts with the words that the KeyScriptError must contain, so that its
// reader can find the bad part.
struct ScriptCase {
  const char* script;
  std::vector<ScriptEvent> expected;
};

ScriptEvent Key(double time_s, KeyPress key) { return ScriptEvent{ScriptEvent::Kind::kKey, time_s, key}; }
// Carries an empty KeyPress because the test compares the key of each event, stops included.
ScriptEvent Stop(double time_s) { return ScriptEvent{ScriptEvent::Kind::kStop, time_s, KeyPress{}}; }

class KeyScriptCases : public testing::TestWithParam<ScriptCase> {};

TEST_P(KeyScriptCases, ParsesToTimedEvents) {
  const std::vector<ScriptEvent> events = ParseKeyScript(GetParam().script);
  const std::vector<ScriptEvent>& expected = GetParam().expected;
  // Ends the test on a mismatch, since the loop below would otherwise index past the end of the
  // shorter list.
  ASSERT_EQ(events.size(), expected.size());
  for (std::size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].kind, expected[i].kind) << "event " << i;
    // Times such as 0.15 have no exact binary form, so they are compared within a tolerance.
    EXPECT_NEAR(events[i].time_s, expected[i].time_s, 1e-9) << "event " << i;
    EXPECT_EQ(events[i].key, expected[i].key) << "event " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, KeyScriptCases,
    testing::Values(
        ScriptCase{"", {}}, ScriptCase{"ab", {Key(0.05, Character('a')), Key(0.10, Character('b'))}},
        ScriptCase{"{Enter}{Esc}{Tab}{Backspace}{Space}",
                   {Key(0.05, Character(13)), Key(0.10, Character(27)), Key(0.15, Character(9)),
                    Key(0.20, Character(8)), Key(0.25, Character(' '))}},
        ScriptCase{
            "{F1}{F10}{F11}{F12}",
            {Key(0.05, Extended(59)), Key(0.10, Extended(68)), Key(0.15, Extended(133)), Key(0.20, Extended(134))}},
        ScriptCase{"{Ins}{Del}{Home}{End}{PgUp}{PgDn}{Up}{Down}{Left}{Right}",
                   {Key(0.05, Extended(82)), Key(0.10, Extended(83)), Key(0.15, Extended(71)), Key(0.20, Extended(79)),
                    Key(0.25, Extended(73)), Key(0.30, Extended(81)), Key(0.35, Extended(72)), Key(0.40, Extended(80)),
                    Key(0.45, Extended(75)), Key(0.50, Extended(77))}},
        ScriptCase{"{wait:1.5}a{wait:0}b", {Key(1.55, Character('a')), Key(1.60, Character('b'))}},
        ScriptCase{"a{stop}b", {Key(0.05, Character('a')), Stop(0.05), Key(0.10, Character('b'))}},
        ScriptCase{"{{}", {Key(0.05, Character('{')), Key(0.10, Character('}'))}},
        ScriptCase{"{enter}", {Key(0.05, Character(13))}}, ScriptCase{"\xc3\xa9", {Key(0.05, Character(130))}}));

struct BadScript {
  const char* script;
  const char* named_part;
};

class BadKeyScripts : public testing::TestWithParam<BadScript> {};

TEST_P(BadKeyScripts, AreRefusedNamingTheBadPart) {
  try {
    ParseKeyScript(GetParam().script);
    // Reached only when nothing was thrown; an exception of another type is not caught below and
    // fails the test as well.
    FAIL() << "accepted " << GetParam().script;
  } catch (const KeyScriptError& error) {
    EXPECT_NE(std::string(error.what()).find(GetParam().named_part), std::string::npos) << error.what();
  }
}

// Bytes are counted from 1, so the brace left open in "abc{Enter" is at byte 4. C1 A1 and E0 83 A9
// are overlong UTF-8 forms of 'a' and of the accented letter 0xE9: both characters are accepted in
// their proper form, but these spellings must be refused.
INSTANTIATE_TEST_SUITE_P(Scripts, BadKeyScripts,
                         testing::Values(BadScript{"ab{Bogus}", "{Bogus}"}, BadScript{"{wait:x}", "{wait:x}"},
                                         BadScript{"{wait:-1}", "{wait:-1}"}, BadScript{"{wait:}", "{wait:}"},
                                         BadScript{"abc{Enter", "byte 4"}, BadScript{"a\xe2\x82\xac", "byte 2"},
                                         BadScript{"ab\xc1\xa1", "byte 3"}, BadScript{"a\xe0\x83\xa9", "byte 2"}));

}  // namespace
}  // namespace gibbetry
