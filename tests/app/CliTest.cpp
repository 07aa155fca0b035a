// SPDX-License-Identifier: GPL-2.0-or-later
// The command line of the gibbetry program itself: what players' scripts rely on.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "TestFolder.h"

namespace {

// Runs the built program through the shell and checks its exit status and what it prints.
// RunGibbetry gathers both into an Outcome, which the tests compare with 0 for help and version, 2
// for refused arguments and 1 for a missing word list.
struct Outcome {
  int exit_status = -1;
  std::string output;
};

// The arguments reach the shell as they stand: a test must quote what the shell would alter, and
// can redirect the input itself.
Outcome RunGibbetry(const std::string& arguments) {
  // Error output joins standard output, so a test finds a message whichever of the two it went to.
  const std::string command = std::string(GIBBETRY_BINARY) + " " + arguments + " 2>&1";
  Outcome outcome;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return outcome;
  std::array<char, 4096> buffer{};
  while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) outcome.output.append(buffer.data(), n);
  const int status = pclose(pipe);
  // A program ended by a signal has no exit status of its own; it gives -1, which no test expects,
  // so a crash fails the test.
  outcome.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

TEST(Cli, HelpAndVersion) {
  const Outcome help = RunGibbetry("--help");
  EXPECT_EQ(help.exit_status, 0);
  EXPECT_NE(help.output.find("--video=KIND"), std::string::npos);
  EXPECT_NE(help.output.find("--keys=SCRIPT"), std::string::npos);
  const Outcome version = RunGibbetry("--version");
  EXPECT_EQ(version.exit_status, 0);
  // Searching backwards from position 0 can match at the very start alone, so this checks that the
  // output begins with the name.
  EXPECT_EQ(version.output.rfind("gibbetry ", 0), 0u);
}

TEST(Cli, MalformedScriptIsRefusedWithStatusTwo) {
  const Outcome outcome = RunGibbetry("--video=headless --dir=/tmp '--keys=ab{Nope}'");
  EXPECT_EQ(outcome.exit_status, 2);
  EXPECT_NE(outcome.output.find("{Nope}"), std::string::npos) << outcome.output;
}

TEST(Cli, BadOptionAndMissingFolderAreRefused) {
  EXPECT_EQ(RunGibbetry("--colour=pink").exit_status, 2);
  EXPECT_EQ(RunGibbetry("--video=headless --dir=/nonexistent/gibbetry --keys=").exit_status, 2);
}

// A key file is read whole, so one that is not a script is refused before the game starts; a
// pipe is still read to its end.
TEST(Cli, KeyFileThatIsNoScriptIsRefusedAndAPipeIsRead) {
  struct Case {
    std::string command;
    int exit_status;
    std::string output;
  };
  // /dev/zero has no end, so its case finishes only if reading stops at the limit. The last case
  // gets past its empty key input and fails over the word list instead, which relies on /tmp
  // holding no GIBBETRY.WDS.
  const std::vector<Case> cases = {
      {"--video=headless --dir=/tmp --keys-file=/dev/zero", 2,
       "gibbetry: the key file /dev/zero is too large to read: it holds more than 16 MiB\n"},
      {"--video=headless --dir=/tmp --keys-file=/tmp", 2, "gibbetry: the key file /tmp is a folder, not a file\n"},
      {"--video=headless --dir=/tmp --keys-file=/nonexistent/keys", 2,
       "gibbetry: the key file /nonexistent/keys was not found\n"},
      {"--video=headless --dir=/tmp --keys-file=/dev/stdin '--text-dump=/dev/stdout' < /dev/null", 1, "GIBBETRY.WDS"},
  };
  for (const Case& c : cases) {
    const Outcome outcome = RunGibbetry(c.command);
    EXPECT_EQ(outcome.exit_status, c.exit_status) << c.command << "\n" << outcome.output;
    EXPECT_NE(outcome.output.find(c.output), std::string::npos) << c.command << "\n" << outcome.output;
  }
}

TEST(Cli, MissingWordListGetsTheFatalReportNamingIt) {
  // No word list is put in this folder, so the run must fail after its arguments were accepted.
  const gibbetry::testing_support::TestFolder folder;
  const std::string dump = (folder / "dump.txt").string();
  const Outcome outcome =
      RunGibbetry("--video=headless --dir=" + folder.Path().string() + " --keys= --text-dump=" + dump);
  EXPECT_EQ(outcome.exit_status, 1);
  EXPECT_NE(outcome.output.find("GIBBETRY.WDS"), std::string::npos) << outcome.output;
  // The screen dump is owed even when the run ends in the fatal report.
  EXPECT_TRUE(std::filesystem::exists(dump));
}

}  // namespace
