// SPDX-License-Identifier: GPL-2.0-or-later
// The two programs as a player runs them from a shell, with standard output that cannot be
// written and with a file size limit: every failure ends with a message and a non-zero status,
// never a silent success or a death by signal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "TestFolder.h"

namespace gibbetry::testing_support {
namespace {

enum class Output { kFull, kClosed, kDiscarded };

struct Ended {
  int exit_status = -1;  // -1 when a signal ended it
  int signal = 0;
  std::string errors;
};

Ended RunProgram(const std::vector<std::string>& arguments, Output output, std::optional<rlim_t> file_size_limit = {}) {
  const TestFolder for_errors;
  const std::string errors_path = (for_errors / "errors").string();
  const pid_t child = ::fork();
  if (child == 0) {
    // As a shell leaves them: the signal at its default, the limit as asked.
    ::signal(SIGXFSZ, SIG_DFL);
    if (file_size_limit) {
      const rlimit limit{*file_size_limit, *file_size_limit};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
    }
    const int errors = ::open(errors_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (errors < 0 || ::dup2(errors, STDERR_FILENO) < 0) ::_exit(126);
    if (output == Output::kClosed) {
      ::close(STDOUT_FILENO);
    } else {
      const int out = ::open(output == Output::kFull ? "/dev/full" : "/dev/null", O_WRONLY);
      if (out < 0 || ::dup2(out, STDOUT_FILENO) < 0) ::_exit(126);
    }
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  Ended ended;
  if (WIFEXITED(status)) ended.exit_status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) ended.signal = WTERMSIG(status);
  ended.errors = for_errors.Read("errors");
  return ended;
}

// A word list of `count` four-letter words, as plain text for "make".
std::string PlainWords(int count) {
  std::string text;
  for (int n = 0; n < count; ++n) {
    for (int place = 0, rest = n; place < 4; ++place, rest /= 26) text += static_cast<char>('a' + rest % 26);
    text += '\n';
  }
  return text;
}

struct LostOutputCase {
  const char* what;
  std::vector<std::string> arguments;  // "@" stands for the test folder
  Output output;
  std::string message;  // how the one line on standard error begins
};

TEST(ProgramOutputTest, OutputThatCannotBeWrittenIsSaidAndEndsWithStatusOne) {
  TestFolder folder;
  folder.Write("few.txt", "cat\ndog\n");
  // More than a stream buffer holds, so that a write fails before the last flush.
  folder.Write("many.txt", PlainWords(5000));
  for (const char* list : {"few", "many"}) {
    const std::string text = (folder / (std::string(list) + ".txt")).string();
    const std::string made = (folder / (std::string(list) + ".WDS")).string();
    ASSERT_EQ(RunProgram({GIBBETRY_WORDS_BINARY, "make", text, made}, Output::kDiscarded).exit_status, 0) << list;
  }
  const std::string game = "gibbetry: standard output could not be written";
  const std::string tool = "gibbetry-words: standard output could not be written";
  const LostOutputCase cases[] = {
      {"the game's help on a full disk",
       {GIBBETRY_BINARY, "--help"},
       Output::kFull,
       game + ": No space left on device"},
      {"the game's version, closed", {GIBBETRY_BINARY, "--version"}, Output::kClosed, game + ": Bad file descriptor"},
      {"the tool's help on a full disk",
       {GIBBETRY_WORDS_BINARY, "--help"},
       Output::kFull,
       tool + ": No space left on device"},
      {"a short list on a full disk",
       {GIBBETRY_WORDS_BINARY, "list", "@/few.WDS"},
       Output::kFull,
       tool + ": No space left on device"},
      {"a long list on a full disk", {GIBBETRY_WORDS_BINARY, "list", "@/many.WDS"}, Output::kFull, tool},
      {"a list, closed", {GIBBETRY_WORDS_BINARY, "list", "@/few.WDS"}, Output::kClosed, tool + ": Bad file descriptor"},
      {"what make made, closed",
       {GIBBETRY_WORDS_BINARY, "make", "@/few.txt", "@/OUT.WDS"},
       Output::kClosed,
       tool + ": Bad file descriptor"},
  };
  for (const LostOutputCase& c : cases) {
    std::vector<std::string> arguments;
    for (std::string argument : c.arguments) {
      if (argument.starts_with('@')) argument.replace(0, 1, folder.Path().string());
      arguments.push_back(argument);
    }
    const Ended ended = RunProgram(arguments, c.output);
    EXPECT_EQ(ended.exit_status, 1) << c.what << ": " << ended.errors;
    EXPECT_TRUE(ended.errors.starts_with(c.message) && ended.errors.ends_with("\n") &&
                ended.errors.find('\n') == ended.errors.size() - 1)
        << c.what << ": " << ended.errors;
  }
}

// "make" past the file size limit (ulimit -f 8) fails as on a full disk: said, with the old
// list kept and the temporary removed, where the limit's signal would have ended it at once.
TEST(ProgramOutputTest, MakePastTheFileSizeLimitSaysSoAndLeavesNoTemporary) {
  TestFolder folder;
  folder.Write("words.txt", PlainWords(5000));
  folder.Write("GIBBETRY.WDS", "OLD LIST\r\n");
  constexpr rlim_t kEightBlocks = 8 * 1024;
  const Ended ended =
      RunProgram({GIBBETRY_WORDS_BINARY, "make", (folder / "words.txt").string(), (folder / "GIBBETRY.WDS").string()},
                 Output::kDiscarded, kEightBlocks);
  EXPECT_EQ(ended.signal, 0);
  EXPECT_EQ(ended.exit_status, 1);
  EXPECT_EQ(ended.errors,
            "gibbetry-words: GIBBETRY.WDS could not be written in " + folder.Path().string() + ": File too large\n");
  EXPECT_EQ(folder.Read("GIBBETRY.WDS"), "OLD LIST\r\n");
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"words.txt", "GIBBETRY.WDS", ".GIBBETRY.WDS.lock"}));
}

}  // namespace
}  // namespace gibbetry::testing_support
