// SPDX-License-Identifier: GPL-2.0-or-later
// The gibbetry program itself, in processes of its own: a high-score write that fails part-way,
// and two games that quit at the same moment in one folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "GameFiles.h"
#include "HeadlessGame.h"
#include "highscores/HighScoreFile.h"
#include "platform/files/FileNames.h"
#include "codec/TextCodec.h"

namespace gibbetry {
namespace {

using testing_support::DefaultHighScoreFileBytes;
using testing_support::Entries;
using testing_support::HighScoreFileBytes;
using testing_support::TestFolder;
using testing_support::TitleKeys;

// A running gibbetry on the headless front end whose final text dump goes to a pipe (a pipe,
// unlike a file, is not bound by a file size limit).
class GibbetryProcess {
 public:
  GibbetryProcess(const std::filesystem::path& folder, const std::string& keys,
                  std::optional<rlim_t> file_size_limit_bytes = std::nullopt) {
    std::array<int, 2> pipe_ends{};
    if (pipe(pipe_ends.data()) != 0) return;
    const std::vector<std::string> arguments = {GIBBETRY_BINARY,  "--video=headless", "--dir=" + folder.string(),
                                                "--keys=" + keys, "--seed=7",         "--text-dump=/dev/stdout"};
    pid_ = fork();
    if (pid_ == 0) {
      if (file_size_limit_bytes) {
        const rlimit limit{*file_size_limit_bytes, *file_size_limit_bytes};
        setrlimit(RLIMIT_FSIZE, &limit);
      }
      dup2(pipe_ends[1], STDOUT_FILENO);
      close(pipe_ends[0]);
      close(pipe_ends[1]);
      std::vector<char*> argv;
      for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(pipe_ends[1]);
    output_fd_ = pipe_ends[0];
  }

  // Waits for the end; returns the exit status (-1 when it did not exit normally).
  int Finish() {
    std::array<char, 4096> buffer{};
    for (ssize_t n; (n = read(output_fd_, buffer.data(), buffer.size())) > 0;)
      output_.append(buffer.data(), static_cast<std::size_t>(n));
    close(output_fd_);
    int status = 0;
    waitpid(pid_, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  const std::string& Output() const { return output_; }

 private:
  pid_t pid_ = -1;
  int output_fd_ = -1;
  std::string output_;
};

// The names of the file's ten positions.
std::vector<std::string> NamesInFile(const std::string& bytes) {
  std::vector<std::string> names;
  std::size_t at = 0;
  for (int line = 0; line < 2 * kHighScorePositions && at < bytes.size(); ++line) {
    const std::size_t end = bytes.find("\r\n", at);
    if (line % 2 == 0) names.push_back(UnpackText(bytes.substr(at, end - at)));
    at = end == std::string::npos ? bytes.size() : end + 2;
  }
  return names;
}

TEST(QuitProcess, WriteThatFailsPartWayLeavesTheOldFileAndShowsTheError) {
  TestFolder folder;
  WriteWordList(folder, {"ABCDEFGHIJ"});
  Entries old_entries;
  for (int i = 1; i <= 10; ++i) old_entries.push_back({"PLAYER NUMBER " + std::to_string(i), std::to_string(100 - i)});
  WriteHighScores(folder, old_entries);
  const std::string old_bytes = folder.Read(kHighScoreFileName);

  // The new file would be as long as the old one: the limit stops its write half-way.
  GibbetryProcess game(folder.Path(), TitleKeys("ann") + "ABCDEFGHIJ{Esc}xn", old_bytes.size() / 2);
  EXPECT_EQ(game.Finish(), 1);
  EXPECT_NE(game.Output().find("Unrecoverable error!"), std::string::npos) << game.Output();
  EXPECT_NE(game.Output().find("ERROR NUMBER: 61"), std::string::npos) << game.Output();
  EXPECT_EQ(game.Output().find("Press [Y]"), std::string::npos) << game.Output();
  EXPECT_EQ(folder.Read(kHighScoreFileName), old_bytes);
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    files.insert(entry.path().filename().string());
  // The lock file stays for the next game; no unfinished new file is left behind.
  EXPECT_EQ(files, (std::set<std::string>{"GIBBETRY.HI", "GIBBETRY.WDS", LockNameFor(kHighScoreFileName)}));
}

TEST(QuitProcess, TwoGamesQuittingAtOnceBothKeepTheirScores) {
  constexpr int kRounds = 40;
  for (int round = 0; round < kRounds; ++round) {
    TestFolder folder;
    WriteWordList(folder, {"ABCDEFGHIJ"});
    // Half the rounds start without a file, so that the default file is written in the race.
    if (round % 2 == 1) folder.Write(kHighScoreFileName, DefaultHighScoreFileBytes());
    GibbetryProcess ann(folder.Path(), TitleKeys("ann") + "ABC{Esc}xn");
    GibbetryProcess bob(folder.Path(), TitleKeys("bob") + "AB{Esc}xn");
    ASSERT_EQ(ann.Finish(), 0) << ann.Output();
    ASSERT_EQ(bob.Finish(), 0) << bob.Output();
    const std::vector<std::string> names = NamesInFile(folder.Read(kHighScoreFileName));
    ASSERT_EQ(names.size(), 10u) << "round " << round;
    EXPECT_EQ(names[0], "ANN") << "round " << round;
    EXPECT_EQ(names[1], "BOB") << "round " << round;
    EXPECT_EQ(names[2], "NOBODY") << "round " << round;
  }
}

}  // namespace
}  // namespace gibbetry
