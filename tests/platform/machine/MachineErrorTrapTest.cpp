// SPDX-License-Identifier: GPL-2.0-or-later
// The machine's step boundaries, where hot keys are held or served, its error trap, and the
// program's end and restart.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MachineFixture.h"

namespace gibbetry {
namespace {

using testing_support::MachineTest;
using testing_support::NextKey;

// Runs small programs on the headless machine and checks when hot keys are served, what an error
// trap can do, and what outlives a restart. The programs record what happens in captured
// variables, which are checked after Run returns, along with the exit status, screen text, notes
// or files left in the folder. Hot key tests let the press arrive during a pause, then make a
// further service call as the step where its handler may run.
TEST_F(MachineTest, TrapsAreHeldWhileAFileIsOpen) {
  int presses = 0;
  int presses_while_open = -1;
  Run("{F1}", [&](ConsoleServices& console, DeviceServices& devices) {
    console.ArmKeyTrap(1, [&] { ++presses; });
    devices.OpenFile("HELD.TXT", 1, FileMode::kOutput);
    console.Pause(1);
    devices.WriteLine(1, "line");
    presses_while_open = presses;
    devices.CloseAllFiles();
    console.CursorRow();
  });
  EXPECT_EQ(presses_while_open, 0);
  EXPECT_EQ(presses, 1);
}

// A hot key whose handler takes the same lock must not run inside the holder's work: it waits
// until the lock is let go, whichever way the lock was taken.
TEST_F(MachineTest, TrapsAreHeldWhileAFileLockIsHeld) {
  // Pairs a way of taking the lock with a name for failure messages, so both ways go through the
  // same checks.
  struct Case {
    std::string name;
    std::function<std::unique_ptr<FileLockGuard>(DeviceServices&)> take_lock;
  };
  const std::vector<Case> cases = {
      {"LockFile",
       [](DeviceServices& devices) {
         return devices.LockFile("GIBBETRY.HI", {"WAITING", 17});
       }},
      {"LockFileIfPossible",
       [](DeviceServices& devices) {
         return devices.LockFileIfPossible("GIBBETRY.HI", {"WAITING", 17});
       }},
  };
  for (const Case& c : cases) {
    int presses = 0;
    // Starts at -1 so that a program that never reaches the check cannot pass for one that saw no
    // presses.
    int presses_while_locked = -1;
    Run("{F1}", [&](ConsoleServices& console, DeviceServices& devices) {
      console.ArmKeyTrap(1, [&] { ++presses; });
      std::unique_ptr<FileLockGuard> lock = c.take_lock(devices);
      ASSERT_NE(lock, nullptr) << c.name;
      console.Pause(1);
      console.CursorRow();  // a step, where a hot key not held would be served
      presses_while_locked = presses;
      // Lets the lock go before the lambda ends, so that the next call is a step without it and
      // the held press is served there.
      lock.reset();
      console.CursorRow();
    });
    EXPECT_EQ(presses_while_locked, 0) << c.name;
    EXPECT_EQ(presses, 1) << c.name;
  }
}

TEST_F(MachineTest, ErrorTrapCanRepairAndRetryTheFailedStep) {
  std::string line;
  std::vector<int> errors;
  const HeadlessResult result = Run("", [&](ConsoleServices&, DeviceServices& devices) {
    devices.SetErrorTrap([&] {
      errors.push_back(devices.ErrorNumber());
      EXPECT_EQ(devices.ErrorLine(), 0);
      // Any other error ends the program, so that the trap does not retry a failure it has not
      // repaired.
      if (devices.ErrorNumber() != 53 || devices.ErrorFileName() != "MISSING.TXT") devices.EndProgram();
      devices.CloseAllFiles();
      devices.OpenFile("MISSING.TXT", 1, FileMode::kOutput);
      devices.WriteLine(1, "made by the trap");
      devices.CloseAllFiles();
      // The open for input runs again and now finds the file, so the program goes on to read the
      // line written here.
      devices.RetryFailedStep();
    });
    devices.OpenFile("MISSING.TXT", 1, FileMode::kInput);
    line = devices.ReadLine(1);
    devices.CloseAllFiles();
  });
  EXPECT_EQ(result.exit_status, 0);
  // Exactly one entry shows that the trap ran once and the retried step succeeded.
  EXPECT_EQ(errors, std::vector<int>{53});
  EXPECT_EQ(line, "made by the trap");
  EXPECT_EQ(folder_.Read("MISSING.TXT"), "made by the trap\r\n");
}

// The line is written to a file opened over an existing one, and the program ends before closing
// it; the old contents must still be there afterwards.
TEST_F(MachineTest, ErrorTrapEndingTheProgramLeavesNoHalfWrittenFile) {
  { folder_.Write("KEEP.TXT", "old\r\n"); }
  const HeadlessResult result = Run("", [&](ConsoleServices& console, DeviceServices& devices) {
    devices.SetErrorTrap([&] { devices.EndProgram(); });
    devices.OpenFile("KEEP.TXT", 1, FileMode::kOutput);
    devices.WriteLine(1, "new");
    console.MoveCursor(99, 1);  // error 5 while the file is open
  });
  EXPECT_EQ(result.exit_status, 1) << "ended from the error trap: a failure";
  EXPECT_EQ(folder_.Read("KEEP.TXT"), "old\r\n");
}

// No trap is set here, so the failed open must end the run with the message and the file name on
// the screen.
TEST_F(MachineTest, FailureBeforeTheTrapGetsTheFatalReportNamingTheFile) {
  const HeadlessResult result = Run(
      "", [&](ConsoleServices&, DeviceServices& devices) { devices.OpenFile("GIBBETRY.WDS", 1, FileMode::kInput); });
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_NE(result.text_dump.find("File not found"), std::string::npos) << result.text_dump;
  EXPECT_NE(result.text_dump.find("GIBBETRY.WDS"), std::string::npos) << result.text_dump;
}

// A folder that has gone makes every file unreachable: that is not the missing file that the
// game's error trap repairs by writing a new one.
TEST_F(MachineTest, VanishedFolderIsPathNotFoundNotAMissingFile) {
  std::vector<int> errors;
  Run("", [&](ConsoleServices&, DeviceServices& devices) {
    devices.SetErrorTrap([&] {
      errors.push_back(devices.ErrorNumber());
      devices.EndProgram();
    });
    // The folder goes only after the trap is set, so the failed open reaches the trap, with 76
    // rather than the 53 of a missing file.
    std::filesystem::remove_all(folder_.Path());
    devices.OpenFile("GIBBETRY.HI", 1, FileMode::kInput);
  });
  EXPECT_EQ(errors, std::vector<int>{76});
}

TEST_F(MachineTest, FailureInsideTheErrorTrapGetsTheFatalReport) {
  const HeadlessResult result = Run("", [&](ConsoleServices& console, DeviceServices& devices) {
    // The trap itself fails with a different error from the one that called it; the report must
    // show this second failure.
    devices.SetErrorTrap([&] { console.MoveCursor(0, 0); });
    devices.RaiseError(62, "the game's own failure", {});
  });
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_NE(result.text_dump.find("Illegal function call"), std::string::npos) << result.text_dump;
}

TEST_F(MachineTest, RestartForgetsMusicSettingsTrapsAndErrorTrap) {
  int run = 0;
  std::string second_run_key;
  const HeadlessResult result = Run("{F1}", [&](ConsoleServices& console, DeviceServices& devices) {
    // The count lives outside the program, so it survives the restart and tells the two runs
    // apart.
    if (++run == 1) {
      devices.PlayMusic("MB T60 O2 L1 C");
      console.ArmKeyTrap(1, [] { ADD_FAILURE() << "a trap of the first run survived"; });
      devices.SetErrorTrap([] { ADD_FAILURE() << "an error trap of the first run survived"; });
      devices.RestartProgram();
    }
    devices.PlayMusic("MB C");
    // The trap armed in the first run would have taken F1; with it forgotten, the press arrives as
    // an ordinary key.
    second_run_key = NextKey(console);
    // Fails on purpose: an error trap left from the first run would be called here and fail the
    // test.
    console.MoveCursor(0, 0);
  });
  EXPECT_EQ(run, 2);
  // The length is given because the key's text begins with a zero character, which would otherwise
  // end the string at once.
  EXPECT_EQ(second_run_key, std::string("\0;", 2));
  EXPECT_EQ(result.exit_status, 1) << "no error trap: the fatal report";
  ASSERT_EQ(result.notes.size(), 1u) << "the first run's note had not begun and was silenced";
  // At tempo 120 a quarter note lasts 0.5 s and sounds for 7/8 of it, 0.4375 s; the first run's
  // T60 L1 would have made it four seconds long.
  EXPECT_NEAR(result.notes[0].sounding_s, 0.5 * 7 / 8, 1e-9) << "default tempo 120, length 4";
  // C lies nine semitones below the A at 1760 Hz, which gives about 1046.5 Hz.
  EXPECT_NEAR(result.notes[0].frequency_hz, 1760 * std::pow(2.0, -9 / 12.0), 1e-6) << "default octave 4";
}

}  // namespace
}  // namespace gibbetry
