// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "TestFolder.h"
#include "platform/RuntimeError.h"
#include "platform/files/FileChannels.h"

namespace gibbetry {
namespace {

using testing_support::TestFolder;

constexpr int kRoundsPerGame = 25;
// Gives up at once when another process holds the lock.
const auto kGiveUp = [] { return false; };

// One game quitting again and again: under the lock it reads the count, lingers a little so
// that an unlocked game would slip in, and writes the count plus one.
[[noreturn]] void QuitRepeatedly(const std::filesystem::path& folder) {
  try {
    FileChannels files(folder);
    for (int round = 0; round < kRoundsPerGame; ++round) {
      const std::unique_ptr<FileLockGuard> lock = files.Lock("COUNT.TXT", [] {
        ::usleep(1000);
        return true;
      });
      files.Open("COUNT.TXT", 1, FileMode::kInput);
      const std::int16_t count = files.ReadNumberField(1);
      files.CloseAll();
      ::usleep(1000);
      files.Open("COUNT.TXT", 2, FileMode::kOutput);
      files.WriteLine(2, static_cast<std::int16_t>(count + 1));
      files.CloseAll();
    }
  } catch (const RuntimeError&) {
    ::_exit(1);
  }
  ::_exit(0);
}

TEST(FileLockTest, TwoGamesQuittingAtOnceTakeTurns) {
  TestFolder folder;
  folder.Write("COUNT.TXT", " 0 \r\n");
  pid_t games[2] = {};
  for (pid_t& game : games) {
    game = ::fork();
    if (game == 0) QuitRepeatedly(folder.Path());
  }
  for (const pid_t game : games) {
    int status = 0;
    ::waitpid(game, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_EQ(folder.Read("COUNT.TXT"), " " + std::to_string(2 * kRoundsPerGame) + " \r\n") << "no update was lost";
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"COUNT.TXT", ".COUNT.TXT.lock"}));
}

// A hot key's handler may take the lock inside an update that holds it: that must not wait for
// itself, and the lock must last until the outer hold ends.
TEST(FileLockTest, ALockThisProcessHoldsIsSharedUntilItsLastHoldEnds) {
  TestFolder folder;
  FileChannels files(folder.Path());
  auto outer = files.Lock("GIBBETRY.HI", kGiveUp);
  { auto inner = files.Lock("GIBBETRY.HI", kGiveUp); }
  const pid_t child = fork();
  if (child == 0) {
    // Another process may not take it while the outer hold lives.
    const int fd = open((folder.Path() / ".GIBBETRY.HI.lock").c_str(), O_RDWR);
    _exit(fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) != 0 ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the lock was let go with the inner hold";
  outer.reset();
  const int fd = open((folder.Path() / ".GIBBETRY.HI.lock").c_str(), O_RDWR);
  EXPECT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0) << "the lock outlived its last hold";
  close(fd);
}

TEST(FileLockTest, TheLockFileIsNeverReachedThroughASymbolicLink) {
  TestFolder folder;
  std::filesystem::create_symlink(folder / "victim", folder / ".GIBBETRY.HI.lock");
  FileChannels files(folder.Path());
  try {
    files.Lock("GIBBETRY.HI", kGiveUp);
    FAIL() << "the lock went through the link";
  } catch (const RuntimeError& failure) {
    EXPECT_EQ(failure.Number(), error::kPermissionDenied);
    EXPECT_EQ(failure.FileName(), "GIBBETRY.HI");
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "victim"));
}

}  // namespace
}  // namespace gibbetry
