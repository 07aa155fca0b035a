// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/frontends/headless/HeadlessFrontEnd.h"

#include <gtest/gtest.h>

#include <vector>

namespace gibbetry {
namespace {

// Checks when a HeadlessFrontEnd hands its notes to the callback it was given. The fixture queues
// the notes, WaitUntil moves the clock with a sink that ignores keys, and the callback collects
// what arrives in heard_.
class NoKeys final : public InputSink {
 public:
  void KeyPressed(KeyPress) override {}
};

// Three notes a second apart, each sounding for 0.875 s, handed on as the clock moves.
class HeadlessNotesTest : public testing::Test {
 protected:
  HeadlessNotesTest() {
    for (int k = 0; k < 3; ++k) front_end_.PlayNote({k * 1.0, 440.0 + k, 0.875});
  }
  // The clock moved to `time_s` by a wait that ends there.
  void WaitUntil(double time_s) { front_end_.WaitForInput(time_s, keys_); }

  // Must stay declared before front_end_, whose callback appends to it, so that it outlives the
  // front end.
  std::vector<ScheduledNote> heard_;
  NoKeys keys_;
  // The script's only key comes after 100 s, later than the longest wait here, which ends at 10 s.
  HeadlessFrontEnd front_end_{KeyScriptReader("{wait:100}a"), 3600,
                              [this](const ScheduledNote& note) { heard_.push_back(note); }};
};

TEST_F(HeadlessNotesTest, ANoteIsHandedOnOnceItHasSoundedAndNotBefore) {
  EXPECT_TRUE(heard_.empty()) << "at 0 s the first note has only begun";
  WaitUntil(0.5);
  EXPECT_TRUE(heard_.empty()) << "halfway through the first note";
  WaitUntil(1.5);
  EXPECT_EQ(heard_, (std::vector<ScheduledNote>{{0, 440, 0.875}}));
  WaitUntil(10);
  EXPECT_EQ(heard_.size(), 3u);
  front_end_.FinishNotes();
  EXPECT_EQ(heard_.size(), 3u) << "no note handed on twice";
}

TEST_F(HeadlessNotesTest, ASilenceCutsTheNoteSoundingAndDropsTheOnesToCome) {
  WaitUntil(1.5);
  front_end_.Silence();
  // The second note began at 1 s and is cut at 1.5 s, which leaves 0.5 s; the third, due at 2 s,
  // is never heard.
  EXPECT_EQ(heard_, (std::vector<ScheduledNote>{{0, 440, 0.875}, {1, 441, 0.5}}));
  front_end_.FinishNotes();
  EXPECT_EQ(heard_.size(), 2u);
}

TEST_F(HeadlessNotesTest, TheEndOfTheRunHandsOnTheNotesStillSounding) {
  WaitUntil(1.5);
  front_end_.FinishNotes();
  // Unlike after a silence, the notes keep their full 0.875 s, even the third, which has not begun
  // at 1.5 s.
  EXPECT_EQ(heard_, (std::vector<ScheduledNote>{{0, 440, 0.875}, {1, 441, 0.875}, {2, 442, 0.875}}));
}

}  // namespace
}  // namespace gibbetry
