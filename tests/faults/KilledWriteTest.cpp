// A game killed at every moment of each write: traced, it is stopped with SIGKILL as it enters
// each system call from the making of the temporary file to the flush of the folder after the
// rename, and at random calls elsewhere. The file always holds its old content or the new,
// never a mixture, and the next game in the folder plays and quits as usual.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/syscall.h>

#include <cstdio>
#include <random>
#include <set>

#include "GameProcess.h"
#include "WriteCases.h"

namespace gibbetry::testing_support {
namespace {

constexpr int kRandomKillsPerCase = 12;
// Calls after the rename that still belong to the write: the close and the folder's flush.
constexpr std::size_t kCallsAfterRename = 3;

bool IsRename(long number) { return number == SYS_rename || number == SYS_renameat || number == SYS_renameat2; }

// Every call from each exclusive creation (the temporary file) to a little after its rename.
std::set<std::size_t> CallsOfTheWrites(const std::vector<SystemCall>& calls) {
  std::set<std::size_t> indices;
  for (std::size_t start = 0; start < calls.size(); ++start) {
    if (calls[start].number != SYS_openat || (calls[start].arguments[2] & O_EXCL) == 0) continue;
    std::size_t end = start;
    while (end < calls.size() && !IsRename(calls[end].number)) ++end;
    for (std::size_t i = start == 0 ? 0 : start - 1; i <= end + kCallsAfterRename && i < calls.size(); ++i) indices.insert(i);
  }
  return indices;
}

class KilledWrite : public testing::TestWithParam<WriteCase> {
 protected:
  void SetUp() override {
    if (!TracingAvailable()) GTEST_SKIP() << "system calls cannot be traced here";
  }
};

TEST_P(KilledWrite, AtEveryCallOfTheWriteTheFileIsOldOrNew) {
  const WriteCase& write = GetParam();
  const std::set<std::optional<std::string>> allowed = AllowedStates(write);
  std::vector<SystemCall> calls;
  {
    TestFolder folder;
    SetUpWriteCase(write, folder);
    RunGameProcessTraced(folder.Path(), WithKeys(write.keys), [&](std::size_t, const SystemCall& call) {
      calls.push_back(call);
      return false;
    });
  }
  std::set<std::size_t> kill_points = CallsOfTheWrites(calls);
  ASSERT_FALSE(kill_points.empty()) << "no write was seen";
  std::mt19937 random(20240611);
  std::uniform_int_distribution<std::size_t> any_call(0, calls.size() - 1);
  for (int i = 0; i < kRandomKillsPerCase; ++i) kill_points.insert(any_call(random));

  std::size_t temporaries_left = 0;
  for (const std::size_t index : kill_points) {
    TestFolder folder;
    SetUpWriteCase(write, folder);
    const std::string untouched = UntouchedFile(write);
    const std::optional<std::string> untouched_before = FileState(folder, untouched);
    const GameOutcome killed =
        RunGameProcessTraced(folder.Path(), WithKeys(write.keys), [&](std::size_t at, const SystemCall&) { return at == index; });
    EXPECT_EQ(killed.signal, SIGKILL) << "call " << index << " of " << calls.size();
    EXPECT_TRUE(allowed.contains(FileState(folder, write.file))) << "killed at call " << index << ": a mixture";
    EXPECT_EQ(FileState(folder, untouched), untouched_before) << "killed at call " << index;
    // A kill leaves the hidden temporary of a write it cut short; it harms nothing.
    temporaries_left += OtherNames(folder).size();

    const GameOutcome next = RunGameProcess(folder.Path(), WithKeys("bob{Enter}{Enter}{Enter}{Esc}xn"));
    EXPECT_EQ(next.exit_status, 0) << "after a kill at call " << index << ":\n" << next.screen << next.errors;
    EXPECT_NE(next.screen.find("Bye BOB!"), std::string::npos) << "after a kill at call " << index << ":\n" << next.screen;
  }
  std::printf("killed, %s: at %zu of %zu calls, %zu temporaries left behind\n", write.name, kill_points.size(),
              calls.size(), temporaries_left);
}

INSTANTIATE_TEST_SUITE_P(Writes, KilledWrite, testing::ValuesIn(WriteCases()), WriteCaseName);

}  // namespace
}  // namespace gibbetry::testing_support
