// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/frontends/FramePacing.h"

#include <gtest/gtest.h>

namespace gibbetry {
namespace {

// Drives a FramePacing with made-up times in seconds, so no test has to sleep. A request makes a
// frame due, showing the frame uses the request up, and the time of showing sets the earliest time
// for the next one.
constexpr double kFrame_s = FramePacing::kFrame_s;

TEST(FramePacingTest, ShowsAnAskedFrameAtOnceThenAtMostOnceAFrame) {
  FramePacing pacing;
  EXPECT_FALSE(pacing.FrameDue(0)) << "nothing asked";
  pacing.AskForFrame();
  EXPECT_TRUE(pacing.FrameDue(0)) << "the first frame waits for nothing";

  pacing.FrameShown(5);
  EXPECT_FALSE(pacing.FrameAsked());
  EXPECT_FALSE(pacing.FrameDue(10)) << "a shown frame is not shown again unasked";

  // Changes within a frame of the last are shown together, a frame after it.
  pacing.AskForFrame();
  // A second request neither adds a frame nor moves its time, which still counts from the frame
  // shown at 5.
  pacing.AskForFrame();
  EXPECT_FALSE(pacing.FrameDue(5 + kFrame_s / 2));
  EXPECT_DOUBLE_EQ(pacing.NextFrame_s(), 5 + kFrame_s);
  EXPECT_TRUE(pacing.FrameDue(5 + kFrame_s));
}

TEST(FramePacingTest, AScreenDrawnAfreshNeedNotWaitForItsFrame) {
  FramePacing pacing;
  pacing.FrameShown(5);
  pacing.AskForFrame();
  // Without this call the frame would be due only at 5 + kFrame_s.
  pacing.NextFrameAtOnce();
  EXPECT_TRUE(pacing.FrameDue(5));
}

}  // namespace
}  // namespace gibbetry
