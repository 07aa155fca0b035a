// SPDX-License-Identifier: GPL-2.0-or-later
// The speaker played by its helper process, heard through SDL's "disk" driver as the
// SDL speaker's own tests hear it: the helper takes the test's environment.
#include "platform/speaker/HelperSpeaker.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "TestFolder.h"
#include "platform/speaker/SdlSpeaker.h"
#include "platform/speaker/SpeakerMessage.h"

namespace gibbetry {
namespace {

using Clock = std::chrono::steady_clock;

// A process that has ended (a zombie not yet reaped counts) or is not there.
bool Ended(pid_t process) {
  std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
  std::string pid, name, state;
  return !(stat >> pid >> name >> state) || state == "Z";
}

class HelperSpeakerTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
  }
  double Now() const { return std::chrono::duration<double>(Clock::now() - started_).count(); }
  // A helper that stays only the device's tail after its last note, unless `stay_s` is given.
  HelperSpeaker Speaker(bool muted, std::string helper = GIBBETRY_SPEAKER_HELPER, double stay_s = SdlSpeaker::kTail_s) {
    return HelperSpeaker(
        std::move(helper), [this] { return Now(); }, muted, stay_s);
  }
  // True once the device has been given a sample that is not silence, waiting up to `within`.
  bool HeardWithin(std::chrono::milliseconds within) const {
    const Clock::time_point until = Clock::now() + within;
    do {
      std::ifstream in(file_, std::ios::binary);
      float sample = 0;
      while (in.read(reinterpret_cast<char*>(&sample), sizeof sample))
        if (std::abs(sample) > 1e-3f) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (Clock::now() < until);
    return false;
  }

  testing_support::TestFolder folder_;
  std::filesystem::path file_ = folder_ / "played.raw";
  Clock::time_point started_ = Clock::now();
};

// Whether the process has SDL2 loaded.
bool HasSdlLoaded(pid_t process) {
  std::ifstream maps("/proc/" + std::to_string(process) + "/maps");
  for (std::string line; std::getline(maps, line);)
    if (line.find("libSDL2") != std::string::npos) return true;
  return false;
}

// An unmuted speaker starts its helper at once, which loads SDL2 before any note, so that the
// first note has only the device to open; the note goes to that helper.
TEST_F(HelperSpeakerTest, StartsItsHelperBeforeTheFirstNote) {
  HelperSpeaker speaker = Speaker(false, GIBBETRY_SPEAKER_HELPER, kSpeakerHelperStay_s);
  const pid_t helper = speaker.HelperId();
  ASSERT_GT(helper, 0);
  const Clock::time_point until = Clock::now() + std::chrono::seconds(5);
  while (!HasSdlLoaded(helper) && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(HasSdlLoaded(helper));
  EXPECT_FALSE(HeardWithin(std::chrono::milliseconds(100))) << "a sound before any note";
  speaker.Play(ScheduledNote{Now(), 440, 0.1});
  EXPECT_EQ(speaker.HelperId(), helper);
  EXPECT_TRUE(HeardWithin(std::chrono::seconds(3)));
  // A muted one starts none until a note comes.
  EXPECT_EQ(Speaker(true).HelperId(), 0);
}

// The helper plays the note, holds none of the game's files, and ends its stay after the note
// has ended; the next note starts another.
TEST_F(HelperSpeakerTest, PlaysInAHelperThatEndsAStayAfterTheLastNote) {
  const std::filesystem::path locked = folder_ / "GIBBETRY.WDS";
  const int game_file = open(locked.c_str(), O_CREAT | O_RDWR, 0600);  // not close-on-exec
  ASSERT_GE(game_file, 0);
  HelperSpeaker speaker = Speaker(false);
  speaker.Play(ScheduledNote{Now() + 0.05, 440, 0.2});
  const pid_t first = speaker.HelperId();
  ASSERT_GT(first, 0);
  EXPECT_TRUE(HeardWithin(std::chrono::seconds(3)));
  for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(first) + "/fd")) {
    std::error_code error;
    EXPECT_NE(std::filesystem::read_symlink(entry.path(), error), locked) << "the helper holds the game's file";
  }
  close(game_file);

  const double note_end_s = 0.25;
  while (Now() < note_end_s + SdlSpeaker::kTail_s - 0.3) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(Ended(first)) << "ended before the tail was over";
  const double gone_by_s = note_end_s + SdlSpeaker::kTail_s + kSpeakerHelperGrace_s + 1.0;
  while (!Ended(first) && Now() < gone_by_s) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(Ended(first)) << "still there " << Now() << " s after the start";

  speaker.Play(ScheduledNote{Now(), 440, 0.05});
  EXPECT_GT(speaker.HelperId(), 0);
  EXPECT_NE(speaker.HelperId(), first);
}

// Silence drops the notes still to come: the helper ends its stay after it, not when the dropped
// notes would have ended.
TEST_F(HelperSpeakerTest, SilenceLetsTheHelperEndATailAfterIt) {
  HelperSpeaker speaker = Speaker(false);
  speaker.Play(ScheduledNote{Now(), 440, 60});
  const pid_t helper = speaker.HelperId();
  ASSERT_GT(helper, 0);
  EXPECT_TRUE(HeardWithin(std::chrono::seconds(3)));
  speaker.Silence();
  const double gone_by_s = Now() + SdlSpeaker::kTail_s + kSpeakerHelperGrace_s + 1.0;
  while (!Ended(helper) && Now() < gone_by_s) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(Ended(helper)) << "still there with the dropped note's minute to go";
}

// The mute is the game's: a muted note is not heard until it is unmuted while the note sounds.
TEST_F(HelperSpeakerTest, MuteReachesTheHelper) {
  HelperSpeaker speaker = Speaker(true);
  speaker.Play(ScheduledNote{Now(), 440, 1.5});
  EXPECT_FALSE(HeardWithin(std::chrono::milliseconds(300)));
  EXPECT_TRUE(speaker.Muted());
  speaker.SetMuted(false);
  EXPECT_TRUE(HeardWithin(std::chrono::seconds(3)));
}

// Without its helper or without a sound device the player is told once, and the speaker stays
// silent through the tunes that follow.
struct NoSoundCase {
  const char* name;
  const char* driver;
  const char* helper;
  const char* said;  // a part of the one line
};

class HelperSpeakerWithoutSound : public HelperSpeakerTest, public testing::WithParamInterface<NoSoundCase> {};

TEST_P(HelperSpeakerWithoutSound, SaysSoOnce) {
  setenv("SDL_AUDIODRIVER", GetParam().driver, 1);
  testing::internal::CaptureStderr();
  {
    HelperSpeaker speaker = Speaker(false, GetParam().helper);
    for (int tune = 0; tune < 3; ++tune) {
      speaker.Play(ScheduledNote{Now(), 440, 0.05});
      speaker.Play(ScheduledNote{Now() + 0.05, 440, 0.05});
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
    }
  }
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said.rfind("gibbetry: no sound: ", 0), 0u) << said;
  EXPECT_NE(said.find(GetParam().said), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

INSTANTIATE_TEST_SUITE_P(
    Causes, HelperSpeakerWithoutSound,
    testing::Values(NoSoundCase{"NoHelper", "disk", "/nonexistent/gibbetry-speaker",
                                "helper /nonexistent/gibbetry-speaker"},
                    NoSoundCase{"NoDevice", "no-such-driver", GIBBETRY_SPEAKER_HELPER, "no-such-driver"}),
    [](const testing::TestParamInfo<NoSoundCase>& case_info) { return std::string(case_info.param.name); });

}  // namespace
}  // namespace gibbetry
