// SPDX-License-Identifier: GPL-2.0-or-later
// The game itself in a window on a private X server, played with real X key events, against a
// headless run of the same keys and seed: the window must show the same picture, write the
// same files, and end as a player expects.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "TestFolder.h"
#include "WindowPicture.h"
#include "XWindowTools.h"
#include "XvfbSession.h"
#include "platform/ega/PngFile.h"

namespace gibbetry {
namespace {

using namespace std::chrono_literals;
using testing_x::ChildProcess;
using testing_x::XvfbSession;

// 90% of the 1280 x 1024 X screen takes two window rows per pixel row.
constexpr PixelRect kFirstWindowPicture{0, 0, 933, 700};

std::string Contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::set<std::string> FileNames(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

class WindowGame : public testing::Test {
 protected:
  void SetUp() override {
    if (!XvfbSession::ToolsInstalled()) GTEST_SKIP() << "Xvfb and xdotool are needed";
    x_ = std::make_unique<XvfbSession>();
    for (const char* folder : {"window", "headless", "shots"}) {
      std::filesystem::create_directories(root_ / folder);
      std::filesystem::copy_file(std::filesystem::path(GIBBETRY_SOURCE_DIR) / "data" / "GIBBETRY.WDS",
                                 root_ / folder / "GIBBETRY.WDS");
    }
    std::filesystem::remove(root_ / "shots" / "GIBBETRY.WDS");
  }
  void TearDown() override {
    game_.reset();
    x_.reset();
  }

  // The game in a window, started in the screenshots' folder (where Alt+S writes), with SDL's
  // sound driver of that name, and standard error closed if asked.
  void StartWindowGame(int seed, const std::string& audio_driver = "dummy", bool stderr_closed = false) {
    std::vector<std::string> command{GIBBETRY_BINARY, "--video=sdl", "--seed=" + std::to_string(seed),
                                     "--dir=" + (root_ / "window").string()};
    if (stderr_closed) command.insert(command.begin(), {"/bin/sh", "-c", "exec \"$0\" \"$@\" 2>&-"});
    game_ = std::make_unique<ChildProcess>(
        command, std::map<std::string, std::string>{{"DISPLAY", x_->Display()}, {"SDL_AUDIODRIVER", audio_driver}},
        root_ / "shots", root_ / "window.log");
    window_ = x_->FocusGameWindow();
    ASSERT_FALSE(window_.empty()) << Contents(root_ / "window.log");
  }
  // Keys a player types, each when the game is surely waiting for it.
  void Type(const std::string& xdotool_arguments, std::chrono::milliseconds then_wait) {
    x_->Xdotool(xdotool_arguments);
    std::this_thread::sleep_for(then_wait);
  }
  // Alt+S, and the picture it wrote: it appears under its name whole.
  ega::RgbImage Screenshot() {
    const std::filesystem::path shot = root_ / "shots" / "gibbetry-0001.png";
    x_->Xdotool("key alt+s");
    EXPECT_TRUE(testing_x::WaitUntil([&] { return std::filesystem::exists(shot); }, 10s))
        << Contents(root_ / "window.log");
    return ega::ReadPng(shot.string());
  }
  ega::RgbImage HeadlessPicture(int seed, const std::string& keys) {
    const std::filesystem::path shot = root_ / "headless.png";
    ChildProcess run({GIBBETRY_BINARY, "--video=headless", "--seed=" + std::to_string(seed),
                      "--dir=" + (root_ / "headless").string(), "--keys=" + keys, "--screenshot=" + shot.string()},
                     {}, root_.Path(), root_ / "headless.log");
    EXPECT_EQ(run.WaitForExit(60s), 0) << Contents(root_ / "headless.log");
    return ega::ReadPng(shot.string());
  }
  void ExpectWindowShows(const ega::RgbImage& picture) {
    const testing_x::WindowImage window = testing_x::CaptureWindow(x_->Display(), std::stoul(window_));
    EXPECT_EQ(testing_x::WindowPictureFaults(window, picture, kFirstWindowPicture), "");
  }

  std::unique_ptr<XvfbSession> x_;
  testing_support::TestFolder root_;
  std::unique_ptr<ChildProcess> game_;
  std::string window_;
};

TEST_F(WindowGame, PlaysLikeTheHeadlessRunAndClosingTheWindowWritesNothing) {
  StartWindowGame(7);
  Type("type --delay 60 ann", 300ms);
  Type("key Return", 500ms);
  // The keys that close the two instruction pages are the first two guesses; each wrong guess
  // shows a taunt for three seconds.
  Type("key e", 500ms);
  Type("key s", 7000ms);
  Type("key a", 4000ms);
  Type("key t", 4000ms);
  const ega::RgbImage shot = Screenshot();
  const ega::RgbImage headless = HeadlessPicture(7, "ann{Enter}es{wait:7}a{wait:4}t{wait:4}");
  EXPECT_EQ(shot.pixels, headless.pixels) << "the window's game differs from the headless one";
  ExpectWindowShows(shot);

  ASSERT_TRUE(testing_x::RequestClose(x_->Display(), std::stoul(window_)));
  EXPECT_EQ(game_->WaitForExit(10s), 0) << Contents(root_ / "window.log");
  EXPECT_EQ(FileNames(root_ / "window"), std::set<std::string>{"GIBBETRY.WDS"});
}

TEST_F(WindowGame, FarewellStaysOnTheTextScreenUntilAKey) {
  StartWindowGame(11);
  Type("type --delay 60 bob", 300ms);
  Type("key Return", 500ms);
  Type("key x", 500ms);
  Type("key y", 8000ms);
  Type("key Escape", 2000ms);  // the high-score table, closed by a key
  Type("key q", 2000ms);
  Type("key n", 3000ms);  // "chicken!", then the farewell
  ASSERT_TRUE(game_->Running()) << "the window closed before a key was pressed";
  const ega::RgbImage shot = Screenshot();
  const ega::RgbImage headless = HeadlessPicture(11, "bob{Enter}xy{wait:8}{Esc}{wait:2}q{wait:2}n");
  EXPECT_EQ(shot.pixels, headless.pixels) << "the window's farewell differs from the headless one";
  ExpectWindowShows(shot);
  EXPECT_EQ(Contents(root_ / "window" / "GIBBETRY.HI"), Contents(root_ / "headless" / "GIBBETRY.HI"));

  Type("key space", 0ms);
  EXPECT_EQ(game_->WaitForExit(10s), 0) << Contents(root_ / "window.log");
}

// A blink draws again only the text row under the underline: once the underline has been lit,
// the window must come back to the picture exactly, with nothing of the underline left.
TEST_F(WindowGame, TheBlinkingUnderlineLeavesThePictureAsItWas) {
  StartWindowGame(7);
  Type("type --delay 60 ann", 300ms);
  const ega::RgbImage headless = HeadlessPicture(7, "ann");
  bool lit_seen = false, restored_after_lit = false;
  const auto deadline = std::chrono::steady_clock::now() + 3s;
  while (!restored_after_lit && std::chrono::steady_clock::now() < deadline) {
    const testing_x::WindowImage window = testing_x::CaptureWindow(x_->Display(), std::stoul(window_));
    const bool picture_only = testing_x::WindowPictureFaults(window, headless, kFirstWindowPicture).empty();
    if (!picture_only) lit_seen = true;
    if (picture_only && lit_seen) restored_after_lit = true;
    std::this_thread::sleep_for(40ms);
  }
  EXPECT_TRUE(lit_seen) << "the underline never showed";
  EXPECT_TRUE(restored_after_lit) << "after the underline blinked, the window never showed the picture alone again";
}

// With standard error closed at start, the X connection would take its number, and the line
// that says there is no sound would be written into it: the window would wait for good for an
// answer from the X server.
TEST_F(WindowGame, PlaysOnWithStandardErrorClosedAndNoSoundDevice) {
  StartWindowGame(7, "no-such-driver", true);
  Type("type --delay 60 ann", 300ms);
  Type("key Return", 500ms);
  Type("key e", 500ms);
  Type("key s", 1000ms);  // a guess, with its note
  EXPECT_FALSE(Screenshot().pixels.empty()) << "the window took no more keys";
  ASSERT_TRUE(testing_x::RequestClose(x_->Display(), std::stoul(window_)));
  EXPECT_EQ(game_->WaitForExit(10s), 0) << "the window no longer answers";
}

TEST(WindowWithoutDisplay, IsRefusedWithAMessageInsteadOfWaitingUnseen) {
  const testing_support::TestFolder folder;
  const std::filesystem::path log = folder / "log";
  const std::string command =
      "cd " + folder.Path().string() + " && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 " +
      GIBBETRY_BINARY + " --video=sdl --dir=" + GIBBETRY_SOURCE_DIR + "/data </dev/null >" + log.string() + " 2>&1";
  const int raw = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 1) << Contents(log);
  EXPECT_NE(Contents(log).find("gibbetry: cannot open a window"), std::string::npos) << Contents(log);
}

}  // namespace
}  // namespace gibbetry
