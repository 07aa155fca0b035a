// SPDX-License-Identifier: GPL-2.0-or-later
// The machine's keyboard queue, pauses, hot keys and line input, driven by key scripts on the
// headless clock.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "MachineFixture.h"
#include "platform/machine/Machine.h"

namespace gibbetry {
namespace {

using testing_support::MachineTest;
using testing_support::NextKey;
using testing_support::ScreenWatcher;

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
      {"an empty read, then more work",
       "",
       [](ConsoleServices& console, DeviceServices&, std::vector<std::string>& log) {
         console.ReadKeyNow();
         console.MoveCursor(1, 1);
         log.push_back("went on");
         NextKey(console);
       },
       {"went on"}},
      // The handler calls no service, but what it changes ends the loop.
      {"a hot key served in a key loop",
       "{F1}",
       [](ConsoleServices& console, DeviceServices&, std::vector<std::string>& log) {
         console.ArmKeyTrap(1, [&] { log.push_back("handler"); });
         while (log.empty()) console.ReadKeyNow();
         log.push_back("after the handler");
         NextKey(console);
       },
       {"handler", "after the handler"}},
      {"a pause and music after the last key",
       "a",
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
  const HeadlessResult result = Run(
      "", [&](ConsoleServices& console, DeviceServices&) { console.Pause(100); }, 10);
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
  const HeadlessResult result =
      Run("ann, lee{Enter}  \"ann, lee\"  {Enter}",
          [&](ConsoleServices& console, DeviceServices&) { answer = console.PromptedInput("What is your name"); });
  EXPECT_EQ(answer, "ann, lee");
  EXPECT_EQ(result.Row(1), "What is your name? ann, lee");
  EXPECT_EQ(result.Row(2), "Redo from start");
  EXPECT_EQ(result.Row(3), "What is your name?   \"ann, lee\"");
}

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

}  // namespace
}  // namespace gibbetry
