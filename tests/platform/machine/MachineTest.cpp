// SPDX-License-Identifier: GPL-2.0-or-later
// The machine's own services as the game sees them: their arguments, the music, the colours and the
// random source, on the headless clock.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MachineFixture.h"
#include "platform/ega/Palette.h"
#include "platform/text/TextScreen.h"

namespace gibbetry {
namespace {

using testing_support::MachineTest;

// The trap is set before the call that fails. It notes the error number and then ends the program,
// so the list holds a single 5.
TEST_F(MachineTest, OutOfRangeArgumentsRaiseErrorFive) {
  std::vector<int> errors;
  Run("", [&](ConsoleServices& console, DeviceServices& devices) {
    devices.SetErrorTrap([&] {
      errors.push_back(devices.ErrorNumber());
      devices.EndProgram();
    });
    console.MoveCursor(26, 1);
  });
  EXPECT_EQ(errors, std::vector<int>{5});
}

TEST_F(MachineTest, BackgroundMusicQueuesNotesAndKeepsItsSettings) {
  const HeadlessResult result = Run("", [&](ConsoleServices&, DeviceServices& devices) {
    devices.PlayMusic("MB O0 T255 L2 B");
    devices.PlayMusic("MB O3 L8 B");  // no tempo: 255 carries over
  });
  ASSERT_EQ(result.notes.size(), 2u);
  EXPECT_NEAR(result.end_time_s, 0, 1e-9) << "background strings return at once";
  // At tempo 255 a half note lasts 240 / 510, about 0.4706 s. It sounds for 7/8 of that, about
  // 0.4118 s, and the rest is silence before the next note.
  const double long_note_s = 240.0 / (255 * 2);
  EXPECT_NEAR(result.notes[0].start_s, 0, 1e-9);
  // The A of octave 0 is 110 Hz and B lies two semitones above it, about 123.47 Hz. Octave 3 below
  // starts from 110 x 8 = 880 Hz.
  EXPECT_NEAR(result.notes[0].frequency_hz, 110 * std::pow(2.0, 2 / 12.0), 1e-6);
  EXPECT_NEAR(result.notes[0].sounding_s, long_note_s * 7 / 8, 1e-9);
  // The second note starts after the first one's full length, not after its sounding part.
  EXPECT_NEAR(result.notes[1].start_s, long_note_s, 1e-9);
  EXPECT_NEAR(result.notes[1].frequency_hz, 880 * std::pow(2.0, 2 / 12.0), 1e-6);
  EXPECT_NEAR(result.notes[1].sounding_s, 240.0 / (255 * 8) * 7 / 8, 1e-9);
}

TEST_F(MachineTest, FullNoteQueueMakesTheCallWaitForRoom) {
  const HeadlessResult result = Run("", [&](ConsoleServices&, DeviceServices& devices) {
    // A quarter note at tempo 240 lasts 240 / (240 x 4) = 0.25 s. The first 32 notes are taken
    // without waiting, and the 33rd needs the first to end.
    std::string music = "MB T240 L4";
    for (int i = 0; i < 33; ++i) music += " C";
    devices.PlayMusic(music);
  });
  ASSERT_EQ(result.notes.size(), 33u);
  EXPECT_NEAR(result.end_time_s, 0.25, 1e-9) << "the 33rd note waited until the first had ended";
  // The wait leaves no gap in the music: the last note still starts at 8 s, long after the call
  // has returned.
  EXPECT_NEAR(result.notes[32].start_s, 32 * 0.25, 1e-9);
}

TEST_F(MachineTest, GraphicsBackgroundChangesTheDisplayColourOfColourZero) {
  const HeadlessResult result = Run("", [&](ConsoleServices& console, DeviceServices&) {
    console.SetScreen(ScreenMode::kGraphics);
    console.SetColours(14, 1);
  });
  // Only the palette entry changes, here to blue. The pixel checked below still stores colour 0,
  // so nothing is redrawn.
  EXPECT_EQ(result.palette.Rgb(0), 0x0000AAu);
  EXPECT_EQ(result.palette.Rgb(14), 0xFFFF55u);
  EXPECT_EQ(result.pixels.At(0, 0), 0);
}

TEST_F(MachineTest, SeedGivesTheSameFractionsEveryRun) {
  std::vector<double> first, second;
  for (std::vector<double>* fractions : {&first, &second}) {
    Run("", [&](ConsoleServices& console, DeviceServices&) {
      console.SeedFromClock();
      for (int i = 0; i < 100; ++i) fractions->push_back(console.RandomFraction());
    });
  }
  EXPECT_EQ(first, second);
  for (double r : first) {
    EXPECT_GE(r, 0);
    EXPECT_LT(r, 1);
  }
}

TEST_F(MachineTest, WithoutASeedTheVirtualTimeOfDaySeedsTheRandomSource) {
  const auto fractions = [&](double pause_s) {
    HeadlessOptions options;
    options.seed = std::nullopt;
    // The longest pause below is 86400 + 125.75 s, more than one day, so the run's time limit has
    // to be above that.
    options.max_seconds = 2 * 86400;
    std::vector<double> drawn;
    RunHeadless(folder_.Path(), options, [&](ConsoleServices& console, DeviceServices&) {
      // The pause moves the virtual clock before the seed is taken from it; after seeding it would
      // not affect the fractions.
      if (pause_s > 0) console.Pause(pause_s);
      console.SeedFromClock();
      for (int i = 0; i < 5; ++i) drawn.push_back(console.RandomFraction());
    });
    return drawn;
  };
  // The virtual clock starts at midnight, a day later from midnight again; games seeded a
  // fraction of a second apart play differently.
  EXPECT_EQ(fractions(86400 + 125.75), fractions(125.75));
  // Both times fall within second 125, so a seed made from whole seconds would give equal
  // fractions here.
  EXPECT_NE(fractions(125.75), fractions(125.8));
  EXPECT_NE(fractions(0), fractions(0.05));
}

}  // namespace
}  // namespace gibbetry
