// SPDX-License-Identifier: GPL-2.0-or-later
// The shared machine as the game sees it, driven by key scripts on the headless clock.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "GameFiles.h"
#include "TestFolder.h"
#include "platform/ega/Palette.h"
#include "platform/frontends/headless/HeadlessFrontEnd.h"
#include "platform/frontends/headless/HeadlessRun.h"
#include "platform/machine/FrontEnd.h"
#include "platform/machine/Machine.h"
#include "platform/machine/ProgramRunner.h"
#include "platform/machine/TimeOfDay.h"
#include "platform/text/TextScreen.h"

namespace gibbetry {
namespace {

class MachineTest : public testing::Test {
 protected:
  HeadlessResult Run(const std::string& keys, const Program& program, double max_seconds = kDefaultMaxSeconds) {
    HeadlessOptions options;
    options.keys = keys;
    options.max_seconds = max_seconds;
    return RunHeadless(folder_.Path(), options, program);
  }

  testing_support::TestFolder folder_;
};

// Reads keys the way the game's key loops do, until one arrives.
std::string NextKey(ConsoleServices& console) {
  for (;;) {
    std::string key = console.ReadKeyNow();
    if (!key.empty()) return key;
  }
}

TEST_F(MachineTest, KeyPressedDuringPauseEndsItAndStaysQueued) {
  std::string key;
  const HeadlessResult result = Run("{wait:1}a", [&](ConsoleServices& console, DeviceServices&) {
    console.Pause(3);
    console.MoveCursor(1, 1);
    key = NextKey(console);
  });
  EXPECT_EQ(key, "a");
  EXPECT_NEAR(result.end_time_s, 1.05, 1e-9);
}

TEST_F(MachineTest, KeysQueuedBeforeAPauseDoNotEndIt) {
  std::string key;
  const HeadlessResult result = Run("a", [&](ConsoleServices& console, DeviceServices&) {
    console.Pause(0.5);  // 'a' arrives at 0.05 and ends this one
    console.Pause(2);    // 'a' is already queued: this one runs its full time
    key = NextKey(console);
  });
  EXPECT_EQ(key, "a");
  EXPECT_NEAR(result.end_time_s, 2.05, 1e-9);
}

TEST_F(MachineTest, PauseWithoutLimitWaitsForAKey) {
  double before = -1;
  std::string key;
  const HeadlessResult result = Run("{wait:100}x", [&](ConsoleServices& console, DeviceServices&) {
    console.Pause(0);
    before = 0;
    key = NextKey(console);
  });
  EXPECT_EQ(before, 0);
  EXPECT_EQ(key, "x");
  EXPECT_NEAR(result.end_time_s, 100.05, 1e-9);
}

TEST_F(MachineTest, TimedPauseRunsToItsEndWhenTheScriptIsUsedUp) {
  bool after_pause = false;
  const HeadlessResult result = Run("", [&](ConsoleServices& console, DeviceServices&) {
    console.Pause(3);
    after_pause = true;
    NextKey(console);
  });
  EXPECT_TRUE(after_pause);
  EXPECT_EQ(result.exit_status, 0);
  // The key loop found nothing and looked again at once: there the run ends.
  EXPECT_NEAR(result.end_time_s, 3, 1e-9);
}

// An empty read answers at once, and so does one after any other service call; only a second
// empty read in a row sleeps, until the next key.
TEST_F(MachineTest, AnEmptyKeyReadSleepsOnlyWhenItFollowsAnotherEmptyRead) {
  std::vector<std::string> read;
  const HeadlessResult result = Run("{wait:1}a", [&](ConsoleServices& console, DeviceServices& devices) {
    read.push_back(console.ReadKeyNow());
    devices.PlayMusic("MB L64 C");  // notes when the program went on
    read.push_back(console.ReadKeyNow());
    read.push_back(console.ReadKeyNow());
    devices.PlayMusic("MB L64 D");
    read.push_back(NextKey(console));
  });
  EXPECT_EQ(read, (std::vector<std::string>{"", "", "", "a"}));
  ASSERT_EQ(result.notes.size(), 2u);
  EXPECT_NEAR(result.notes[0].start_s, 0, 1e-9);
  EXPECT_GE(result.notes[1].start_s, 1.0) << "the second empty read in a row slept until the key";
  EXPECT_LT(result.notes[1].start_s, 1.1);
}

struct UsedUpScriptCase {
  const char* name;
  std::string keys;
  std::function<void(ConsoleServices&, DeviceServices&, std::vector<std::string>&)> program;
  std::vector<std::string> log;  // what the program got to do before the run ended
};

// Once the script is used up the run ends where the program does nothing but look for a key;
// an empty read followed by anything else is not that.
TEST_F(MachineTest, AUsedUpScriptEndsTheRunOnlyInALoopThatWaitsForAKey) {
  const std::vector<UsedUpScriptCase> cases = {
      {"an empty read, then more work", "",
       [](ConsoleServices& console, DeviceServices&, std::vector<std::string>& log) {
         console.ReadKeyNow();
         console.MoveCursor(1, 1);
         log.push_back("went on");
         NextKey(console);
       },
       {"went on"}},
      // The handler calls no service, but what it changes ends the loop.
      {"a hot key served in a key loop", "{F1}",
       [](ConsoleServices& console, DeviceServices&, std::vector<std::string>& log) {
         console.ArmKeyTrap(1, [&] { log.push_back("handler"); });
         while (log.empty()) console.ReadKeyNow();
         log.push_back("after the handler");
         NextKey(console);
       },
       {"handler", "after the handler"}},
      {"a pause and music after the last key", "a",
       [](ConsoleServices& console, DeviceServices& devices, std::vector<std::string>& log) {
         NextKey(console);
         console.Pause(2);
         devices.PlayMusic("MF L4 C");
         log.push_back("after the pause and the music");
         NextKey(console);
       },
       {"after the pause and the music"}},
  };
  for (const UsedUpScriptCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> log;
    const HeadlessResult result =
        Run(c.keys, [&](ConsoleServices& console, DeviceServices& devices) { c.program(console, devices, log); });
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(log, c.log);
  }
}

TEST_F(MachineTest, StopEndsTheRunWhereverTheProgramIs) {
  const HeadlessResult result = Run("{wait:5}{stop}", [&](ConsoleServices& console, DeviceServices&) {
    console.Pause(100);
    ADD_FAILURE() << "the pause should not have ended";
  });
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_NEAR(result.end_time_s, 5, 1e-9);
}

TEST_F(MachineTest, PassingTheVirtualTimeBoundEndsWithStatusThree) {
  const HeadlessResult result = Run("", [&](ConsoleServices& console, DeviceServices&) { console.Pause(100); }, 10);
  EXPECT_EQ(result.exit_status, 3);
}

TEST_F(MachineTest, TrappedKeyRunsItsHandlerAndNeverReachesTheQueue) {
  int presses = 0;
  std::string key;
  Run("{F1}{F12}x", [&](ConsoleServices& console, DeviceServices&) {
    console.ArmKeyTrap(1, [&] { ++presses; });
    key = NextKey(console);
  });
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(key, std::string("\0\x86", 2)) << "F12 is not armed: it is an ordinary key";
}

TEST_F(MachineTest, HotKeyEndsAPauseAndIsServedRightAfter) {
  std::vector<std::string> log;
  const HeadlessResult result = Run("{wait:1}{F12}", [&](ConsoleServices& console, DeviceServices&) {
    console.ArmKeyTrap(31, [&] { log.push_back("handler"); });
    console.Pause(3);
    log.push_back("after pause");
    console.MoveCursor(1, 1);
    log.push_back("after next step");
  });
  EXPECT_EQ(log, (std::vector<std::string>{"after pause", "handler", "after next step"}));
  EXPECT_NEAR(result.end_time_s, 1.05, 1e-9);
}

// Presses that arrive together (a fast typist, key repeat, one read of a terminal) each run
// their handler once, in the order pressed, however many come before the next step boundary.
TEST_F(MachineTest, EveryTrappedPressRunsItsHandlerOnceInTheOrderPressed) {
  std::vector<std::string> log;
  Run("{F12}{F12}{F1}{F12}", [&](ConsoleServices& console, DeviceServices& devices) {
    console.ArmKeyTrap(1, [&] { log.push_back("F1"); });
    console.ArmKeyTrap(31, [&] { log.push_back("F12"); });
    devices.PlayMusic("MF T60 L1 C");  // four seconds without a step boundary: all four arrive
    log.push_back("boundary");
    console.CursorRow();
  });
  EXPECT_EQ(log, (std::vector<std::string>{"boundary", "F12", "F12", "F1", "F12"}));
}

// A press of a key whose handler is running waits for it to end, and so do the presses after
// it, so that the order pressed holds; each then runs once. The other key's press, once at the
// head, runs at the next step boundary inside the handler, as it would in any other step.
TEST_F(MachineTest, PressesDuringAHandlerRunAfterItOncePerPress) {
  std::vector<std::string> log;
  Run("{F1}{F1}{F12}{F1}", [&](ConsoleServices& console, DeviceServices& devices) {
    console.ArmKeyTrap(1, [&] {
      log.push_back("F1");
      devices.PlayMusic("MF T60 L1 C");  // four seconds that no key shortens
      log.push_back("F1 ends");
    });
    console.ArmKeyTrap(31, [&] { log.push_back("F12"); });
    NextKey(console);
  });
  EXPECT_EQ(log, (std::vector<std::string>{"F1", "F1 ends", "F1", "F12", "F1 ends", "F1", "F1 ends"}));
}

// Every key the program reads, up to and with `last`.
std::string KeysUpTo(ConsoleServices& console, const std::string& last) {
  std::string read;
  for (std::string key; (key = console.ReadKeyNow()) != last;) read += key;
  return read + last;
}

// The keyboard holds 15 keys ahead of the program and drops the rest, so that no paste can
// hold the game; a key pressed once there is room again is kept.
TEST_F(MachineTest, TheKeyboardHoldsFifteenKeysAndDropsTheRest) {
  std::string read;
  Run("abcdefghijklmnopqrst{wait:5}z", [&](ConsoleServices& console, DeviceServices& devices) {
    devices.PlayMusic("MF T60 L1 C");  // four seconds in which the program reads no key
    read = KeysUpTo(console, "z");
  });
  EXPECT_EQ(read, "abcdefghijklmnoz");
}

// A trapped key is taken by its trap, not queued: it still runs its handler with the keyboard
// full. A key dropped from a full keyboard is not seen at all: it does not end a pause.
TEST_F(MachineTest, AFullKeyboardStillServesTrappedKeysAndADroppedKeyEndsNoPause) {
  int presses = 0;
  std::string read;
  const HeadlessResult result =
      Run("abcdefghijklmno{F1}{wait:4.5}p{wait:1}{F1}", [&](ConsoleServices& console, DeviceServices& devices) {
        console.ArmKeyTrap(1, [&] { ++presses; });
        devices.PlayMusic("MF T60 L1 C");
        console.Pause(10);  // p at 5.35 s is dropped; the second F1 at 6.4 s ends the pause
        read = KeysUpTo(console, "o");
      });
  EXPECT_EQ(presses, 2);
  EXPECT_EQ(read, "abcdefghijklmno");
  EXPECT_NEAR(result.end_time_s, 6.4, 1e-9);
}

// The traps hold as many presses waiting as the keyboard holds keys.
TEST_F(MachineTest, TrappedPressesWaitingAreBoundedLikeTheKeyboard) {
  int presses = 0;
  std::string keys;
  for (int i = 0; i < 20; ++i) keys += "{F12}";
  Run(keys, [&](ConsoleServices& console, DeviceServices& devices) {
    console.ArmKeyTrap(31, [&] { ++presses; });
    devices.PlayMusic("MF T60 L1 C");
    console.CursorRow();
  });
  EXPECT_EQ(presses, 15);
}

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
  struct Case {
    std::string name;
    std::function<std::unique_ptr<FileLockGuard>(DeviceServices&)> take_lock;
  };
  const std::vector<Case> cases = {
      {"LockFile", [](DeviceServices& devices) { return devices.LockFile("GIBBETRY.HI", {"WAITING", 17}); }},
      {"LockFileIfPossible", [](DeviceServices& devices) { return devices.LockFileIfPossible("GIBBETRY.HI", {"WAITING", 17}); }},
  };
  for (const Case& c : cases) {
    int presses = 0;
    int presses_while_locked = -1;
    Run("{F1}", [&](ConsoleServices& console, DeviceServices& devices) {
      console.ArmKeyTrap(1, [&] { ++presses; });
      std::unique_ptr<FileLockGuard> lock = c.take_lock(devices);
      ASSERT_NE(lock, nullptr) << c.name;
      console.Pause(1);
      console.CursorRow();  // a step, where a hot key not held would be served
      presses_while_locked = presses;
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
      if (devices.ErrorNumber() != 53 || devices.ErrorFileName() != "MISSING.TXT") devices.EndProgram();
      devices.CloseAllFiles();
      devices.OpenFile("MISSING.TXT", 1, FileMode::kOutput);
      devices.WriteLine(1, "made by the trap");
      devices.CloseAllFiles();
      devices.RetryFailedStep();
    });
    devices.OpenFile("MISSING.TXT", 1, FileMode::kInput);
    line = devices.ReadLine(1);
    devices.CloseAllFiles();
  });
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(errors, std::vector<int>{53});
  EXPECT_EQ(line, "made by the trap");
  EXPECT_EQ(folder_.Read("MISSING.TXT"), "made by the trap\r\n");
}

TEST_F(MachineTest, ErrorTrapEndingTheProgramLeavesNoHalfWrittenFile) {
  {
    folder_.Write("KEEP.TXT", "old\r\n");
  }
  const HeadlessResult result = Run("", [&](ConsoleServices& console, DeviceServices& devices) {
    devices.SetErrorTrap([&] { devices.EndProgram(); });
    devices.OpenFile("KEEP.TXT", 1, FileMode::kOutput);
    devices.WriteLine(1, "new");
    console.MoveCursor(99, 1);  // error 5 while the file is open
  });
  EXPECT_EQ(result.exit_status, 1) << "ended from the error trap: a failure";
  EXPECT_EQ(folder_.Read("KEEP.TXT"), "old\r\n");
}

TEST_F(MachineTest, FailureBeforeTheTrapGetsTheFatalReportNamingTheFile) {
  const HeadlessResult result = Run("", [&](ConsoleServices&, DeviceServices& devices) {
    devices.OpenFile("GIBBETRY.WDS", 1, FileMode::kInput);
  });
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
    std::filesystem::remove_all(folder_.Path());
    devices.OpenFile("GIBBETRY.HI", 1, FileMode::kInput);
  });
  EXPECT_EQ(errors, std::vector<int>{76});
}

TEST_F(MachineTest, FailureInsideTheErrorTrapGetsTheFatalReport) {
  const HeadlessResult result = Run("", [&](ConsoleServices& console, DeviceServices& devices) {
    devices.SetErrorTrap([&] { console.MoveCursor(0, 0); });
    devices.RaiseError(62, "the game's own failure", {});
  });
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_NE(result.text_dump.find("Illegal function call"), std::string::npos) << result.text_dump;
}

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
  const double long_note_s = 240.0 / (255 * 2);
  EXPECT_NEAR(result.notes[0].start_s, 0, 1e-9);
  EXPECT_NEAR(result.notes[0].frequency_hz, 110 * std::pow(2.0, 2 / 12.0), 1e-6);
  EXPECT_NEAR(result.notes[0].sounding_s, long_note_s * 7 / 8, 1e-9);
  EXPECT_NEAR(result.notes[1].start_s, long_note_s, 1e-9);
  EXPECT_NEAR(result.notes[1].frequency_hz, 880 * std::pow(2.0, 2 / 12.0), 1e-6);
  EXPECT_NEAR(result.notes[1].sounding_s, 240.0 / (255 * 8) * 7 / 8, 1e-9);
}

TEST_F(MachineTest, FullNoteQueueMakesTheCallWaitForRoom) {
  const HeadlessResult result = Run("", [&](ConsoleServices&, DeviceServices& devices) {
    std::string music = "MB T240 L4";
    for (int i = 0; i < 33; ++i) music += " C";
    devices.PlayMusic(music);
  });
  ASSERT_EQ(result.notes.size(), 33u);
  EXPECT_NEAR(result.end_time_s, 0.25, 1e-9) << "the 33rd note waited until the first had ended";
  EXPECT_NEAR(result.notes[32].start_s, 32 * 0.25, 1e-9);
}

TEST_F(MachineTest, RestartForgetsMusicSettingsTrapsAndErrorTrap) {
  int run = 0;
  std::string second_run_key;
  const HeadlessResult result = Run("{F1}", [&](ConsoleServices& console, DeviceServices& devices) {
    if (++run == 1) {
      devices.PlayMusic("MB T60 O2 L1 C");
      console.ArmKeyTrap(1, [] { ADD_FAILURE() << "a trap of the first run survived"; });
      devices.SetErrorTrap([] { ADD_FAILURE() << "an error trap of the first run survived"; });
      devices.RestartProgram();
    }
    devices.PlayMusic("MB C");
    second_run_key = NextKey(console);
    console.MoveCursor(0, 0);
  });
  EXPECT_EQ(run, 2);
  EXPECT_EQ(second_run_key, std::string("\0;", 2));
  EXPECT_EQ(result.exit_status, 1) << "no error trap: the fatal report";
  ASSERT_EQ(result.notes.size(), 1u) << "the first run's note had not begun and was silenced";
  EXPECT_NEAR(result.notes[0].sounding_s, 0.5 * 7 / 8, 1e-9) << "default tempo 120, length 4";
  EXPECT_NEAR(result.notes[0].frequency_hz, 1760 * std::pow(2.0, -9 / 12.0), 1e-6) << "default octave 4";
}

TEST_F(MachineTest, LineInputReadsAnEditedLineAndHoldsHotKeys) {
  std::string typed;
  int presses = 0;
  int presses_after_input = -1;
  const HeadlessResult result = Run("bo{F1}x{Backspace}b{Enter}", [&](ConsoleServices& console, DeviceServices&) {
    console.ArmKeyTrap(1, [&] { ++presses; });
    typed = console.LineInput("Name: ");
    presses_after_input = presses;
    console.CursorRow();
  });
  EXPECT_EQ(typed, "bob");
  EXPECT_EQ(presses_after_input, 0);
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(result.Row(1), "Name: bob");
}

TEST_F(MachineTest, PromptedInputRedoesAnswersWithACommaOutsideQuotes) {
  std::string answer;
  const HeadlessResult result = Run("ann, lee{Enter}  \"ann, lee\"  {Enter}", [&](ConsoleServices& console, DeviceServices&) {
    answer = console.PromptedInput("What is your name");
  });
  EXPECT_EQ(answer, "ann, lee");
  EXPECT_EQ(result.Row(1), "What is your name? ann, lee");
  EXPECT_EQ(result.Row(2), "Redo from start");
  EXPECT_EQ(result.Row(3), "What is your name?   \"ann, lee\"");
}

TEST_F(MachineTest, GraphicsBackgroundChangesTheDisplayColourOfColourZero) {
  const HeadlessResult result = Run("", [&](ConsoleServices& console, DeviceServices&) {
    console.SetScreen(ScreenMode::kGraphics);
    console.SetColours(14, 1);
  });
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

// A lock that another program holds is waited for on the front end's clock, with a notice on
// the row the caller names; the screen comes back as it was when the lock is had.
TEST_F(MachineTest, WaitingForALockShowsANoticeThenPutsTheScreenBack) {
  const Program program = [&](ConsoleServices& console, DeviceServices& devices) {
    console.MoveCursor(12, 3);
    console.PrintItem("under the notice", LineEnding::kNone);
    EXPECT_NE(devices.LockFile("GIBBETRY.HI", {"WAITING", 12}), nullptr);
    console.PrintItem(" and after it", LineEnding::kNone);
  };
  const HeadlessResult free = Run("", program);
  testing_support::HeldLock held(folder_, "GIBBETRY.HI");
  held.ReleaseAfter(0.2);
  const HeadlessResult waited = Run("", program);
  EXPECT_EQ(free.end_time_s, 0);
  EXPECT_GT(waited.end_time_s, 0) << "the clock moved while the game waited";
  EXPECT_EQ(waited.Row(12), "  under the notice and after it");
  EXPECT_TRUE(waited.pixels.Pixels() == free.pixels.Pixels()) << "the pictures differ";
}

// The wait ends with the run, as any other wait does: a stopped script (Ctrl+C, a closed
// window) leaves the notice as the last screen, and the bound on virtual time holds.
TEST_F(MachineTest, ARunStopsDuringTheWaitForALock) {
  testing_support::HeldLock held(folder_, "GIBBETRY.HI");
  const Program program = [&](ConsoleServices&, DeviceServices& devices) {
    devices.LockFile("GIBBETRY.HI", {"WAITING", 17});
    ADD_FAILURE() << "the lock was had";
  };
  const HeadlessResult stopped = Run("{wait:1}{stop}", program);
  EXPECT_EQ(stopped.exit_status, 0);
  EXPECT_NEAR(stopped.end_time_s, 1, 1e-9);
  EXPECT_EQ(stopped.Row(17), "WAITING");
  const HeadlessResult timed_out = Run("", program, 2);
  EXPECT_EQ(timed_out.exit_status, 3);
  EXPECT_NEAR(timed_out.end_time_s, 2, 1e-9);
}

TEST_F(MachineTest, WithoutASeedTheVirtualTimeOfDaySeedsTheRandomSource) {
  const auto fractions = [&](double pause_s) {
    HeadlessOptions options;
    options.seed = std::nullopt;
    options.max_seconds = 2 * 86400;
    std::vector<double> drawn;
    RunHeadless(folder_.Path(), options, [&](ConsoleServices& console, DeviceServices&) {
      if (pause_s > 0) console.Pause(pause_s);
      console.SeedFromClock();
      for (int i = 0; i < 5; ++i) drawn.push_back(console.RandomFraction());
    });
    return drawn;
  };
  // The virtual clock starts at midnight, a day later from midnight again; games seeded a
  // fraction of a second apart play differently.
  EXPECT_EQ(fractions(86400 + 125.75), fractions(125.75));
  EXPECT_NE(fractions(125.75), fractions(125.8));
  EXPECT_NE(fractions(0), fractions(0.05));
}

// Games started within the same second must draw different words: the computer's time of day
// tells fractions of a second, not whole seconds only.
TEST(TimeOfDay, TellsFractionsOfASecond) {
  constexpr std::uint64_t kNanosecondsPerSecond = 1'000'000'000;
  constexpr std::uint64_t kNanosecondsPerDay = 86'400 * kNanosecondsPerSecond;
  const std::uint64_t first = LocalTimeOfDay();
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  const std::uint64_t second = LocalTimeOfDay();
  EXPECT_LT(first, kNanosecondsPerDay);
  EXPECT_NE(first, second) << "two readings 2 ms apart";
  EXPECT_TRUE(first % kNanosecondsPerSecond != 0 || second % kNanosecondsPerSecond != 0) << first << ", " << second;
}

// Runs a program on the headless front end and keeps every screen it is shown.
class ScreenWatcher final : public FrontEnd {
 public:
  explicit ScreenWatcher(const std::string& keys) : inner_(KeyScriptReader(keys), 3600, nullptr) {}
  double NowSeconds() override { return inner_.NowSeconds(); }
  void PollInput(InputSink& sink) override { inner_.PollInput(sink); }
  void WaitForInput(std::optional<double> deadline_s, InputSink& sink) override { inner_.WaitForInput(deadline_s, sink); }
  void ScreenChanged(const ScreenView& view) override { shown.push_back({view.version, view.cursor, view.text.DumpUtf8()}); }
  void PlayNote(const ScheduledNote& note) override { inner_.PlayNote(note); }
  void Silence() override { inner_.Silence(); }
  void ProgramFinished(const ScreenView&) override {}

  struct Shown {
    std::uint64_t version;
    std::optional<TypingCursor> cursor;
    std::string text;
  };
  std::vector<Shown> shown;

 private:
  HeadlessFrontEnd inner_;
};

TEST_F(MachineTest, TheScreenViewCarriesTheTypingCursorAndAGrowingVersion) {
  ScreenWatcher watcher("ab{Enter}");
  MachineSettings settings;
  settings.folder = folder_.Path();
  Machine machine(watcher, settings);
  RunProgram(machine, watcher, [](ConsoleServices& console, DeviceServices&) {
    console.SetColours(14, std::nullopt);
    console.LineInput(std::string(79, '-'));
    console.Pause(1);
  });
  ASSERT_GE(watcher.shown.size(), 4u);
  for (std::size_t i = 1; i < watcher.shown.size(); ++i)
    EXPECT_GT(watcher.shown[i].version, watcher.shown[i - 1].version) << "screen " << i;
  // The prompt leaves one cell on the row; "a" fills it and "b" goes to the next row.
  std::vector<std::optional<TypingCursor>> cursors;
  for (const ScreenWatcher::Shown& shown : watcher.shown) cursors.push_back(shown.cursor);
  EXPECT_EQ(cursors, (std::vector<std::optional<TypingCursor>>{TypingCursor{1, 80, 14}, TypingCursor{1, 80, 14},
                                                               TypingCursor{2, 2, 14}, std::nullopt}))
      << "a full row keeps the cursor on its last cell";
}

// A free lock is had at the first try: its notice is never shown, not even for a moment.
TEST_F(MachineTest, AFreeLockIsHadWithoutItsNotice) {
  ScreenWatcher watcher("");
  MachineSettings settings;
  settings.folder = folder_.Path();
  Machine machine(watcher, settings);
  RunProgram(machine, watcher, [](ConsoleServices& console, DeviceServices& devices) {
    console.PrintItem("quitting", LineEnding::kNone);
    EXPECT_NE(devices.LockFile("GIBBETRY.HI", {"WAITING", 17}), nullptr);
    console.Pause(1);  // shows the screen
  });
  ASSERT_FALSE(watcher.shown.empty());
  for (const ScreenWatcher::Shown& shown : watcher.shown) EXPECT_EQ(shown.text.find("WAITING"), std::string::npos) << shown.text;
}

}  // namespace
}  // namespace gibbetry
