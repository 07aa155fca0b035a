// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/RuntimeError.h"
#include "platform/sound/Music.h"

namespace gibbetry {
namespace {

// A note as the tests name it: semitones from A, octave, and the 1/n length.
struct ExpectedNote {
  int semitones_from_a;
  int octave;
  int length;
};

double Frequency(const ExpectedNote& note) { return 110 * std::pow(2.0, note.octave + note.semitones_from_a / 12.0); }

struct MusicCase {
  const char* music;
  MusicSettings before;
  MusicSettings after;
  std::vector<ExpectedNote> notes;
};

constexpr int kC = -9, kD = -7, kE = -5, kG = -2, kA = 0, kB = 2;

class GameMusicTest : public testing::TestWithParam<MusicCase> {};

TEST_P(GameMusicTest, GivesTheNotesAndSettings) {
  const MusicCase& c = GetParam();
  MusicSettings settings = c.before;
  const std::vector<ParsedNote> notes = ParseMusic(c.music, settings);
  EXPECT_EQ(settings, c.after);
  ASSERT_EQ(notes.size(), c.notes.size());
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const double length_s = 240.0 / (c.after.tempo * c.notes[i].length);
    EXPECT_NEAR(notes[i].frequency_hz, Frequency(c.notes[i]), 1e-9) << "note " << i;
    EXPECT_NEAR(notes[i].length_s, length_s, 1e-12) << "note " << i;
    EXPECT_NEAR(notes[i].sounding_s, length_s * 7 / 8, 1e-12) << "note " << i;
  }
}

const MusicSettings kDefaults{};
const MusicSettings kAfterRightLetter{255, 3, 8, true};

INSTANTIATE_TEST_SUITE_P(
    Strings, GameMusicTest,
    testing::Values(
        // The right letter: one short B of octave 3, 240 / (255 x 8) seconds.
        MusicCase{"MB O3 T255 L8 B", kDefaults, kAfterRightLetter, {{kB, 3, 8}}},
        MusicCase{"MB O0 T255 L2 B", kDefaults, {255, 0, 2, true}, {{kB, 0, 2}}},
        MusicCase{"MB T200 O3 L8 C D E L4 G L8 E L2 G",
                  kDefaults,
                  {200, 3, 2, true},
                  {{kC, 3, 8}, {kD, 3, 8}, {kE, 3, 8}, {kG, 3, 4}, {kE, 3, 8}, {kG, 3, 2}}},
        // The lament sets no tempo: it keeps the 255 of the string before it.
        MusicCase{"MB O3 L3 G E L8 A L3 G E",
                  kAfterRightLetter,
                  {255, 3, 3, true},
                  {{kG, 3, 3}, {kE, 3, 3}, {kA, 3, 8}, {kG, 3, 3}, {kE, 3, 3}}},
        // Defaults: tempo 120, octave 4, quarter notes, foreground.
        MusicCase{"A", kDefaults, kDefaults, {{kA, 4, 4}}},
        MusicCase{"mb t120 o2 l16 c", kDefaults, {120, 2, 16, true}, {{kC, 2, 16}}},
        MusicCase{"MF", kAfterRightLetter, {255, 3, 8, false}, {}},
        MusicCase{"", kAfterRightLetter, kAfterRightLetter, {}},
        MusicCase{"T 60 O 1 L 2 A", kDefaults, {60, 1, 2, false}, {{kA, 1, 2}}},
        // A note's own length leaves L alone; sharps and flats move it a semitone.
        MusicCase{"L8 C4 C C+ C# D- B+16",
                  kDefaults,
                  {120, 4, 8, false},
                  {{kC, 4, 4}, {kC, 4, 8}, {kC + 1, 4, 8}, {kC + 1, 4, 8}, {kD - 1, 4, 8}, {kB + 1, 4, 16}}},
        // Blanks are ignored everywhere: between a note and its length or sign, inside MB and
        // inside a number; a following note's letter is still a note of its own.
        MusicCase{"C 8", kDefaults, kDefaults, {{kC, 4, 8}}}, MusicCase{"C #", kDefaults, kDefaults, {{kC + 1, 4, 4}}},
        MusicCase{"M B C", kDefaults, {120, 4, 4, true}, {{kC, 4, 4}}},
        MusicCase{" D - 1 6 E ", kDefaults, kDefaults, {{kD - 1, 4, 16}, {kE, 4, 4}}},
        MusicCase{"T 2 5 5 L 8 C + D", kDefaults, {255, 4, 8, false}, {{kC + 1, 4, 8}, {kD, 4, 8}}}));

TEST(MusicTest, AcceptsTheEndsOfEveryRange) {
  MusicSettings settings;
  const std::vector<ParsedNote> notes = ParseMusic("T32 O6 L64 G T255 O0 L1 C", settings);
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_NEAR(notes[0].frequency_hz, 7040 * std::pow(2.0, -2 / 12.0), 1e-9);
  EXPECT_NEAR(notes[0].length_s, 240.0 / (32 * 64), 1e-12);
  EXPECT_NEAR(notes[1].frequency_hz, 110 * std::pow(2.0, -9 / 12.0), 1e-9);
  EXPECT_NEAR(notes[1].length_s, 240.0 / 255, 1e-12);
}

// The frequency of one note played in the given octave.
double PlayedFrequency(char note, int octave) {
  MusicSettings settings;
  return ParseMusic("O" + std::to_string(octave) + note, settings).at(0).frequency_hz;
}

TEST(MusicTest, AOfEveryOctaveDoublesFrom110HzAndCIsTheLowestNote) {
  for (int octave = 0; octave <= 6; ++octave) {
    EXPECT_DOUBLE_EQ(PlayedFrequency('A', octave), 110 * std::pow(2.0, octave));
    EXPECT_LT(PlayedFrequency('C', octave), PlayedFrequency('D', octave));
    if (octave < 6) {
      EXPECT_LT(PlayedFrequency('B', octave), PlayedFrequency('C', octave + 1));
    }
  }
  EXPECT_NEAR(PlayedFrequency('c', 4), 1760 * std::pow(2.0, -9 / 12.0), 1e-9);
}

TEST(MusicTest, RightLetterNoteLastsTheShortTime) {
  MusicSettings settings;
  const std::vector<ParsedNote> notes = ParseMusic("MB O3 T255 L8 B", settings);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NEAR(notes[0].length_s, 0.117647, 1e-6);
}

class MusicErrorTest : public testing::TestWithParam<const char*> {};

TEST_P(MusicErrorTest, RaisesIllegalFunctionCall) {
  MusicSettings settings;
  try {
    ParseMusic(GetParam(), settings);
    FAIL() << "no error for \"" << GetParam() << "\"";
  } catch (const RuntimeError& failure) {
    EXPECT_EQ(failure.Number(), error::kIllegalFunctionCall);
    EXPECT_NE(failure.Detail().find(GetParam()), std::string::npos) << failure.Detail();
  }
}

INSTANTIATE_TEST_SUITE_P(Strings, MusicErrorTest,
                         testing::Values("T31", "T256", "T99999999999", "O7", "L0", "L65", "C0", "C65", "T", "L C", "O",
                                         "M", "MX", "X", "A,B", "MB O3 H", "M X", "C 0", "T 2 5 6"));

}  // namespace
}  // namespace gibbetry
