// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/frontends/terminal/InputDecoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace gibbetry::terminal {
namespace {

// Gives an InputDecoder bytes as terminals send them and checks the key events that come out. Feed
// appends the events it can settle to the caller's list and holds back an unfinished sequence,
// which HasPending reports; Flush stands for the escape timeout and settles what is held. The
// table sends its encodings whole through Decode, with a new decoder for each case. The tests
// after it split the bytes, let a sequence run on without end, and send random ones.
InputEvent K(KeyPress key) { return InputEvent{InputEvent::Kind::kKey, key}; }
// The cast keeps codes from 0x80 up, such as 0x82, from turning negative where char is signed.
InputEvent C(char c) { return K(Character(static_cast<std::uint8_t>(c))); }
InputEvent X(std::uint8_t scan_code) { return K(Extended(scan_code)); }
// Ctrl+C comes out as an event of its own kind with an empty key, not as character 3.
const InputEvent kInterrupt{InputEvent::Kind::kInterrupt, {}};

// Feeds all bytes at once and then lets the escape timeout pass.
std::vector<InputEvent> Decode(const std::string& bytes) {
  InputDecoder decoder;
  std::vector<InputEvent> events;
  decoder.Feed(bytes, events);
  // Without this a lone Esc or half a sequence at the end would stay pending and be missing from
  // the events.
  decoder.Flush(events);
  return events;
}

struct Case {
  const char* name;
  // A std::string and not a C string, because the ctrl-space case is a single zero byte, which
  // would end a C string at once.
  std::string bytes;
  std::vector<InputEvent> expected;
};

class KeySequences : public ::testing::TestWithParam<Case> {};

// In the cases with modifiers the second parameter is 1 plus a bit for each: 1 for Shift, 2 for
// Alt, 4 for Ctrl, 8 for Meta, which counts as Alt. So 24;5 is Ctrl+F12, code 138. 24;7 is F12
// with 1 + 2 + 4, Alt and Ctrl, where Alt wins and gives 140. 11;6 is F1 with 1 + 1 + 4, Shift and
// Ctrl, where Ctrl wins and gives 94.
TEST_P(KeySequences, DecodeToTheOldKeyboardsCodes) {
  EXPECT_EQ(Decode(GetParam().bytes), GetParam().expected) << GetParam().name;
}

// The encodings of xterm (normal and application cursor mode), rxvt, the Linux console and tmux.
INSTANTIATE_TEST_SUITE_P(
    Terminals, KeySequences,
    ::testing::Values(
        Case{"letters and digits", "aZ5", {C('a'), C('Z'), C('5')}},
        Case{"enter as CR and as LF", "\r\n", {C(13), C(13)}},
        Case{"backspace as DEL and as BS", "\x7f\b", {C(8), C(8)}}, Case{"tab", "\t", {C(9)}},
        Case{"other control keys keep their codes", "\x01\x1a", {C(1), C(26)}},
        Case{"ctrl-space gives nothing", std::string(1, '\0'), {}},
        Case{"xterm arrows", "\x1b[A\x1b[B\x1b[C\x1b[D", {X(72), X(80), X(77), X(75)}},
        Case{"application-mode arrows", "\x1bOA\x1bOB\x1bOC\x1bOD", {X(72), X(80), X(77), X(75)}},
        Case{"xterm home and end", "\x1b[H\x1b[F\x1bOH\x1bOF", {X(71), X(79), X(71), X(79)}},
        Case{"vt220 editing keys",
             "\x1b[1~\x1b[2~\x1b[3~\x1b[4~\x1b[5~\x1b[6~",
             {X(71), X(82), X(83), X(79), X(73), X(81)}},
        Case{"rxvt home and end", "\x1b[7~\x1b[8~", {X(71), X(79)}},
        Case{"xterm F1-F4", "\x1bOP\x1bOQ\x1bOR\x1bOS", {X(59), X(60), X(61), X(62)}},
        Case{"rxvt F1-F4", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~", {X(59), X(60), X(61), X(62)}},
        Case{"Linux console F1-F5", "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E", {X(59), X(60), X(61), X(62), X(63)}},
        Case{"F5-F10", "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~", {X(63), X(64), X(65), X(66), X(67), X(68)}},
        Case{"F11 and F12", "\x1b[23~\x1b[24~", {X(133), X(134)}},
        // With Shift, Ctrl or Alt an F-key is another key, as in the window: Shift+F1 must not
        // reach the F1 trap, nor Ctrl+F12 the F12 one.
        Case{"shift with F-keys", "\x1b[1;2P\x1bO2Q\x1b[15;2~\x1b[24;2~", {X(84), X(85), X(88), X(136)}},
        Case{"ctrl with F-keys", "\x1b[1;5S\x1b[21;5~\x1b[23;5~\x1b[24;5~", {X(97), X(103), X(137), X(138)}},
        Case{"alt with F-keys", "\x1b[1;3P\x1b[17;3~\x1b[24;3~", {X(104), X(109), X(140)}},
        Case{"alt counts before ctrl, ctrl before shift", "\x1b[24;7~\x1b[11;6~\x1b[1;9P", {X(140), X(94), X(104)}},
        Case{"ctrl with the cursor keys",
             "\x1b[1;5A\x1b[1;5B\x1b[1;5C\x1b[1;5D\x1b[1;5H\x1b[1;5F",
             {X(141), X(145), X(116), X(115), X(119), X(117)}},
        Case{"alt with the cursor keys",
             "\x1b[1;3A\x1b[1;3B\x1b[1;3C\x1b[1;3D\x1b[1;3H\x1b[1;3F",
             {X(152), X(160), X(157), X(155), X(151), X(159)}},
        Case{"ctrl and alt with the page and editing keys",
             "\x1b[5;5~\x1b[6;5~\x1b[2;5~\x1b[3;5~\x1b[5;3~\x1b[6;3~\x1b[2;3~\x1b[3;3~",
             {X(132), X(118), X(146), X(147), X(153), X(161), X(162), X(163)}},
        Case{"shift leaves the cursor and page keys as they are", "\x1b[1;2A\x1b[6;2~\x1b[1;2H", {X(72), X(81), X(71)}},
        Case{"shift-tab", "\x1b[Z", {X(15)}},
        Case{"keypad in application mode", "\x1bOM\x1bOp\x1bOy\x1bOk", {C(13), C('0'), C('9'), C('+')}},
        Case{"a lone Esc", "\x1b", {C(27)}}, Case{"Esc then a letter (or Alt with it)", "\x1bn", {C(27), C('n')}},
        Case{"two Escs", "\x1b\x1b", {C(27), C(27)}}, Case{"Esc then a sequence", "\x1b\x1b[A", {C(27), X(72)}},
        Case{"an unknown sequence is dropped", "\x1b[99~x\x1b[?1;2cy\x1b[1$qz", {C('x'), C('y'), C('z')}},
        Case{"a sequence cut by a control byte", "\x1b[1\ra", {C(13), C('a')}},
        Case{"half a sequence at the timeout is typed", "\x1b[1", {C(27), C('['), C('1')}},
        Case{"ctrl-c",
             "ab\x03"
             "c",
             {C('a'), C('b'), kInterrupt, C('c')}},
        Case{"UTF-8 letters into code page 437", "\xc3\xa9\xc3\x84\xc2\xa3", {C('\x82'), C('\x8e'), C('\x9c')}},
        Case{"UTF-8 box drawing", "\xe2\x96\x91\xe2\x94\x80", {C('\xb0'), C('\xc4')}},
        // The glyphs of the control codes are shown, never typed: a pasted smiley is not Ctrl+A.
        Case{"control-code glyphs are dropped",
             "\xe2\x98\xba"
             "a\xe2\x99\xaa",
             {C('a')}},
        Case{"characters code page 437 lacks are dropped",
             "\xe2\x82\xac"
             "a\xf0\x9f\x98\x80",
             {C('a')}},
        Case{"invalid UTF-8 is dropped",
             "\xff\x80"
             "a\xc3(\xe0\x80\xaf\xed\xa0\x80",
             {C('a'), C('(')}},
        Case{"overlong forms are dropped",
             "\xc1\xa1"
             "b\xe0\x83\xa9\xf0\x80\x81\xa1",
             {C('b')}},
        Case{"half a UTF-8 character at the timeout", "a\xe2\x94", {C('a')}}));

TEST(InputDecoder, SequenceSplitAcrossReadsStillDecodes) {
  // One of each kind that takes several bytes: a sequence with a parameter (F12), a three-byte one
  // (F1) and a two-byte UTF-8 letter. The ten bytes give eleven cuts, the first and last with an
  // empty piece.
  const std::string bytes = "\x1b[24~\x1bOP\xc3\xa9";
  // Cut at every place: the bytes can arrive in any two pieces.
  for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
    InputDecoder decoder;
    std::vector<InputEvent> events;
    decoder.Feed(bytes.substr(0, cut), events);
    // There must be no Flush between the two pieces, as it would type the first half of a cut
    // sequence as separate keys.
    decoder.Feed(bytes.substr(cut), events);
    // The last byte of each sequence settles it, so nothing may be left waiting for the timeout.
    EXPECT_FALSE(decoder.HasPending()) << "cut at " << cut;
    EXPECT_EQ(events, (std::vector<InputEvent>{X(134), X(59), C('\x82')})) << "cut at " << cut;
  }
}

TEST(InputDecoder, EscWaitsForTheTimeoutBeforeItIsAKey) {
  InputDecoder decoder;
  std::vector<InputEvent> events;
  decoder.Feed("\x1b", events);
  // Esc alone may be the start of a longer sequence, so Feed must not report it yet.
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(decoder.HasPending());
  decoder.Flush(events);
  EXPECT_EQ(events, std::vector<InputEvent>{C(27)});
  EXPECT_FALSE(decoder.HasPending());
}

TEST(InputDecoder, EndlessSequenceDoesNotGrowWithoutBound) {
  InputDecoder decoder;
  std::vector<InputEvent> events;
  decoder.Feed("\x1b[", events);
  // 2000 bytes of parameters with no final byte: a decoder that kept them all would grow for as
  // long as they came.
  for (int i = 0; i < 1000; ++i) decoder.Feed("1;", events);
  decoder.Feed("q", events);
  // The runaway parameters were dropped; what comes after them is read again as keys.
  ASSERT_FALSE(events.empty());
  // Had the sequence still been open, q would have been taken as its final byte and dropped with
  // it. How many events come before q is left open.
  EXPECT_EQ(events.back(), C('q'));
  EXPECT_FALSE(decoder.HasPending());
}

TEST(InputDecoder, AnyBytesLeaveItReadyForTheNextKey) {
  // The fixed seed gives the same bytes on every run, so the round number in a failure is enough
  // to find the input again.
  std::mt19937 random(7);
  for (int round = 0; round < 500; ++round) {
    InputDecoder decoder;
    std::vector<InputEvent> events;
    // Escape sequences, their bytes, UTF-8 leads and anything at all, in pieces.
    const std::string alphabet = "\x1b[O;~0123456789ABPZ\x03\x7f\xc3\xe2\xf0\x80\xbf\xff";
    for (int piece = 0; piece < 8; ++piece) {
      std::string bytes;
      // From 0 to 11 bytes, so empty reads occur too, and a sequence may begin in one piece and
      // end in another.
      const int length = static_cast<int>(random() % 12);
      // One byte in four can have any value; the rest come from the alphabet, so that real
      // sequences turn up often.
      for (int i = 0; i < length; ++i)
        bytes += random() % 4 == 0 ? static_cast<char>(random() % 256) : alphabet[random() % alphabet.size()];
      decoder.Feed(bytes, events);
    }
    // A single Flush must settle whatever is held, however the bytes broke off.
    decoder.Flush(events);
    ASSERT_FALSE(decoder.HasPending());
    // What random bytes decode to is not checked. Only the next key counts, so the earlier events
    // are cleared.
    events.clear();
    // If an unfinished Esc [ were still held, it would swallow this q or bring out other keys with
    // it.
    decoder.Feed("q", events);
    EXPECT_EQ(events, std::vector<InputEvent>{C('q')}) << "round " << round;
  }
}

}  // namespace
}  // namespace gibbetry::terminal
