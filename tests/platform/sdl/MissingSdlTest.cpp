// SPDX-License-Identifier: GPL-2.0-or-later
// The window and the speaker on a machine without SDL2: this test is linked with a name of the
// library that no system has (tests/support/MissingSdlLibrary.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/frontends/window/WindowFrontEnd.h"
#include "platform/sdl/SdlLibrary.h"
#include "platform/speaker/SdlSpeaker.h"

namespace gibbetry {
namespace {

const std::string kNeeds = std::string(" needs the SDL2 library (") + kSdlLibraryName + "): ";

// A runtime_error, which lets the choice of front end go on to the terminal.
TEST(WithoutSdl, TheWindowDoesNotOpenAndSaysWhatIsMissing) {
  try {
    WindowFrontEnd window{FrontEndOptions{}};
    FAIL() << "a window opened";
  } catch (const std::runtime_error& failure) {
    const std::string said = failure.what();
    EXPECT_EQ(said.rfind("the window" + kNeeds, 0), 0u) << said;
    EXPECT_GT(said.size(), ("the window" + kNeeds).size()) << "without the loader's reason: " << said;
  }
}

TEST(WithoutSdl, TheSpeakerSaysSoOnceAndStaysSilent) {
  testing::internal::CaptureStderr();
  {
    SdlSpeaker speaker([] { return 0.0; }, false);
    speaker.Play(ScheduledNote{0, 440, 0.1});
    EXPECT_FALSE(speaker.HasDevice());
    speaker.Play(ScheduledNote{1, 440, 0.1});
    speaker.SetMuted(true);
    speaker.Play(ScheduledNote{2, 440, 0.1});
    speaker.SetMuted(false);
    EXPECT_FALSE(speaker.HasDevice());
  }
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said.rfind("gibbetry: no sound: the sound" + kNeeds, 0), 0u) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

}  // namespace
}  // namespace gibbetry
