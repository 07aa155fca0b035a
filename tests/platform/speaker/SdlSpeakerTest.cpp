// SPDX-License-Identifier: GPL-2.0-or-later
// The speaker through SDL's own sound drivers: "disk" writes what a sound card would have played
// to a file, so the test hears the notes without any sound hardware.
#include "platform/speaker/SdlSpeaker.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "TestFolder.h"
#include "platform/sdl/SdlLibrary.h"

namespace gibbetry {
namespace {

using Clock = std::chrono::steady_clock;

class SpeakerOnDisk : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
  }

  // Plays one note a little after start-up, muted once the device is open or not, and returns
  // every sample the device was given.
  std::vector<float> PlayAndRecord(const ScheduledNote& note, bool muted) {
    const Clock::time_point started = Clock::now();
    {
      SdlSpeaker speaker([started] { return std::chrono::duration<double>(Clock::now() - started).count(); }, false);
      speaker.Play(note);
      EXPECT_TRUE(speaker.HasDevice());
      speaker.SetMuted(muted);
      std::this_thread::sleep_for(std::chrono::milliseconds(700));
    }
    std::ifstream in(file_, std::ios::binary);
    std::vector<float> samples;
    float sample = 0;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) samples.push_back(sample);
    return samples;
  }

  testing_support::TestFolder folder_;
  std::filesystem::path file_ = folder_ / "played.raw";
};

TEST_F(SpeakerOnDisk, PlaysTheNoteAtItsPitchForItsSoundingTime) {
  constexpr double kRate_hz = 48000;
  const std::vector<float> samples = PlayAndRecord(ScheduledNote{0.2, 1000, 0.25}, false);
  std::size_t first = samples.size(), last = 0;
  std::vector<std::size_t> falling;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    if (std::abs(samples[i]) < 1e-3f) continue;
    first = std::min(first, i);
    last = i;
    if (samples[i - 1] > 0.0f && samples[i] < 0.0f) falling.push_back(i);
  }
  ASSERT_GT(falling.size(), 2u) << "nothing was heard in " << samples.size() << " samples";
  // The pitch is exact in the samples; the length follows the clock, which the disk driver
  // keeps only roughly.
  const double period = static_cast<double>(falling.back() - falling.front()) / static_cast<double>(falling.size() - 1);
  EXPECT_NEAR(period, kRate_hz / 1000, 0.05);
  EXPECT_NEAR(static_cast<double>(last - first) / kRate_hz, 0.25, 0.025);
}

TEST_F(SpeakerOnDisk, MutedPlaysNothingAudible) {
  const std::vector<float> samples = PlayAndRecord(ScheduledNote{0.1, 1000, 0.25}, true);
  ASSERT_FALSE(samples.empty());
  for (float sample : samples) ASSERT_EQ(sample, 0.0f);
}

// A speaker that plays nothing audible keeps no device open and starts no audio at all.
TEST_F(SpeakerOnDisk, OpensNoDeviceWhenMutedOrWithoutNotes) {
  for (const bool muted : {false, true}) {
    SCOPED_TRACE(muted ? "muted, notes played" : "no note played");
    {
      SdlSpeaker speaker([] { return 0.0; }, muted);
      if (muted) speaker.Play(ScheduledNote{0, 440, 0.1});
      speaker.Silence();
      EXPECT_FALSE(speaker.HasDevice());
      EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    }
    EXPECT_FALSE(std::filesystem::exists(file_));
  }
}

// The device opens for a note, closes once the note and its tail are over, and opens again for
// the next; a note played muted opens one only when unmuting comes while it still sounds.
TEST_F(SpeakerOnDisk, DeviceLastsAsLongAsTheNotes) {
  const Clock::time_point started = Clock::now();
  const auto now_s = [started] { return std::chrono::duration<double>(Clock::now() - started).count(); };
  SdlSpeaker speaker(now_s, false);
  const auto wait_for_close = [&speaker] {
    for (int tries = 0; tries < 500 && speaker.HasDevice(); ++tries)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
  };
  speaker.Play(ScheduledNote{now_s(), 440, 0.05});
  EXPECT_TRUE(speaker.HasDevice());
  wait_for_close();
  EXPECT_FALSE(speaker.HasDevice());
  speaker.Play(ScheduledNote{now_s(), 440, 0.05});
  EXPECT_TRUE(speaker.HasDevice());
  wait_for_close();

  speaker.SetMuted(true);
  speaker.Play(ScheduledNote{now_s(), 440, 0.02});
  speaker.Play(ScheduledNote{now_s() + 30, 440, 0.1});
  EXPECT_FALSE(speaker.HasDevice());
  speaker.SetMuted(false);
  EXPECT_TRUE(speaker.HasDevice());
  speaker.Silence();
  wait_for_close();
  speaker.SetMuted(true);
  speaker.Play(ScheduledNote{now_s(), 440, 0.02});
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  speaker.SetMuted(false);
  EXPECT_FALSE(speaker.HasDevice()) << "the only note had ended";
}

// The tail is counted from a note's end: a note longer than the tail, played 1.5 s into its
// 2 s (on a clock held still), keeps the device open to its end.
TEST_F(SpeakerOnDisk, NoteLongerThanTheTailKeepsTheDeviceToItsEnd) {
  static_assert(SdlSpeaker::kTail_s < 1.5);
  SdlSpeaker speaker([] { return 1.5; }, false);
  speaker.Play(ScheduledNote{0, 440, 2.0});
  ASSERT_TRUE(speaker.HasDevice());
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_TRUE(speaker.HasDevice()) << "closed with half a second of the note still to sound";
}

// Silence drops the notes still to come: the device closes a tail after it, not when the
// dropped notes would have ended, even with the closer already asleep until then.
TEST_F(SpeakerOnDisk, SilenceClosesTheDeviceAfterItsTail) {
  const Clock::time_point started = Clock::now();
  const auto now_s = [started] { return std::chrono::duration<double>(Clock::now() - started).count(); };
  SdlSpeaker speaker(now_s, false);
  speaker.Play(ScheduledNote{now_s() + 60, 440, 0.1});
  ASSERT_TRUE(speaker.HasDevice());
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  speaker.Silence();
  for (int tries = 0; tries < 250 && speaker.HasDevice(); ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(speaker.HasDevice());
}

// SDL's words on the failure quote the driver asked for, which the environment names: the line
// is made printable as every message is. A library that gives no words at all still gets a line.
struct NoDeviceCase {
  const char* name;
  const char* driver;
  bool library_gives_no_error;
  const char* said;  // the line's start
};

class SpeakerWithoutDevice : public testing::TestWithParam<NoDeviceCase> {};

TEST_P(SpeakerWithoutDevice, SaysSoOnceAndStaysSilent) {
  setenv("SDL_AUDIODRIVER", GetParam().driver, 1);
  ASSERT_NE(LoadSdl().functions, nullptr);
  auto& functions = const_cast<SdlFunctions&>(Sdl());
  const auto get_error = functions.GetError;
  if (GetParam().library_gives_no_error) functions.GetError = []() -> const char* { return nullptr; };
  testing::internal::CaptureStderr();
  {
    SdlSpeaker speaker([] { return 0.0; }, false);
    speaker.Play(ScheduledNote{0, 440, 0.1});
    EXPECT_FALSE(speaker.HasDevice());
    speaker.Silence();
    speaker.Play(ScheduledNote{1, 440, 0.1});
  }
  const std::string said = testing::internal::GetCapturedStderr();
  functions.GetError = get_error;
  EXPECT_EQ(said.rfind(GetParam().said, 0), 0u) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_EQ(said.find('\x1b'), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(
    Drivers, SpeakerWithoutDevice,
    testing::Values(NoDeviceCase{"Unknown", "no-such-driver", false, "gibbetry: no sound: "},
                    NoDeviceCase{"NamedWithControls", "x\x1b]2;owned\x07", false, "gibbetry: no sound: "},
                    NoDeviceCase{"NoErrorText", "no-such-driver", true, "gibbetry: no sound: SDL gave no reason\n"}),
    [](const testing::TestParamInfo<NoDeviceCase>& case_info) { return std::string(case_info.param.name); });

}  // namespace
}  // namespace gibbetry
