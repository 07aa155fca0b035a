// SPDX-License-Identifier: GPL-2.0-or-later
// The machine's waits for file locks and their notice.
#include <gtest/gtest.h>

#include <string>

#include "GameFiles.h"
#include "MachineFixture.h"
#include "platform/machine/Machine.h"

namespace gibbetry {
namespace {

using testing_support::MachineTest;
using testing_support::ScreenWatcher;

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
  for (const ScreenWatcher::Shown& shown : watcher.shown)
    EXPECT_EQ(shown.text.find("WAITING"), std::string::npos) << shown.text;
}

}  // namespace
}  // namespace gibbetry
