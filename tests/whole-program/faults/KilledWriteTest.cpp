// SPDX-License-Identifier: GPL-2.0-or-later
// A game killed at every moment of each write: traced, it is stopped with SIGKILL as it enters
// each system call from the making of the temporary file to the flush of the folder after the
// rename, and at random calls elsewhere. The file always holds its old content or the new,
// never a mixture, and the next game in the folder plays, saves both files and quits as usual,
// removing the temporaries that the killed game left. The traced calls of each write also show
// it safe from a power cut: the new file is flushed after its last write and before its rename,
// and the folder after the rename.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/syscall.h>

#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "HeadlessGame.h"
#include "WriteCases.h"

namespace gibbetry::testing_support {
namespace {

constexpr int kRandomKillsPerCase = 12;
// Calls after the rename that still belong to the write: the close and the folder's flush.
constexpr std::size_t kCallsAfterRename = 3;

// A game that adds a word and quits: both of the game's files are saved again.
const std::string kNextGame = TitleKeys() + "{F12}{F12}{Ins}hijack{Enter}{Enter}{wait:3}{Esc}xn";

bool IsRename(long number) { return number == SYS_rename || number == SYS_renameat || number == SYS_renameat2; }
bool IsExclusiveCreation(const SystemCall& call) {
  return call.number == SYS_openat && (call.arguments[2] & O_EXCL) != 0;
}
bool IsFlushOf(const SystemCall& call, std::uint64_t fd) {
  return (call.number == SYS_fsync || call.number == SYS_fdatasync) && call.arguments[0] == fd;
}

// One write: the calls from the exclusive creation of its temporary file to its rename.
struct TracedWrite {
  std::size_t start;
  std::size_t rename;
};

std::vector<TracedWrite> WritesIn(const std::vector<SystemCall>& calls) {
  std::vector<TracedWrite> writes;
  for (std::size_t start = 0; start < calls.size(); ++start) {
    if (!IsExclusiveCreation(calls[start])) continue;
    std::size_t end = start;
    while (end < calls.size() && !IsRename(calls[end].number)) ++end;
    writes.push_back({start, end});
  }
  return writes;
}

// Every call from each exclusive creation (the temporary file) to a little after its rename.
std::set<std::size_t> CallsOfTheWrites(const std::vector<SystemCall>& calls) {
  std::set<std::size_t> indices;
  for (const TracedWrite& write : WritesIn(calls))
    for (std::size_t i = write.start == 0 ? 0 : write.start - 1;
         i <= write.rename + kCallsAfterRename && i < calls.size(); ++i)
      indices.insert(i);
  return indices;
}

// What a write lacks for surviving a power cut: the flush of the new file between its last
// write and the rename, and the flush of the folder after the rename, before the next write.
std::string UnflushedIn(const std::vector<SystemCall>& calls, const TracedWrite& write, std::size_t next_start) {
  if (write.rename >= calls.size()) return "no rename";
  std::size_t last_write = write.rename;
  for (std::size_t i = write.start; i < write.rename; ++i)
    if (calls[i].number == SYS_write) last_write = i;
  if (last_write == write.rename) return "no write";
  bool file_flushed = false;
  for (std::size_t i = last_write + 1; i < write.rename; ++i)
    file_flushed |= IsFlushOf(calls[i], calls[last_write].arguments[0]);
  if (!file_flushed) return "no flush of the file between its last write and the rename";
  if (calls[write.rename].number == SYS_rename) return "a rename that names no folder";
  bool folder_flushed = false;
  for (std::size_t i = write.rename + 1; i < next_start; ++i)
    folder_flushed |= IsFlushOf(calls[i], calls[write.rename].arguments[0]);
  return folder_flushed ? "" : "no flush of the folder after the rename";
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
  const std::vector<TracedWrite> writes = WritesIn(calls);
  for (std::size_t w = 0; w < writes.size(); ++w)
    EXPECT_EQ(UnflushedIn(calls, writes[w], w + 1 < writes.size() ? writes[w + 1].start : calls.size()), "")
        << "write " << w + 1 << " of " << writes.size() << ", from call " << writes[w].start;
  std::mt19937 random(20240611);
  std::uniform_int_distribution<std::size_t> any_call(0, calls.size() - 1);
  for (int i = 0; i < kRandomKillsPerCase; ++i) kill_points.insert(any_call(random));

  std::size_t temporaries_left = 0;
  std::size_t temporaries_after_next_game = 0;
  for (const std::size_t index : kill_points) {
    TestFolder folder;
    SetUpWriteCase(write, folder);
    const std::string untouched = UntouchedFile(write);
    const std::optional<std::string> untouched_before = FileState(folder, untouched);
    const GameOutcome killed = RunGameProcessTraced(folder.Path(), WithKeys(write.keys),
                                                    [&](std::size_t at, const SystemCall&) { return at == index; });
    EXPECT_EQ(killed.signal, SIGKILL) << "call " << index << " of " << calls.size();
    EXPECT_TRUE(allowed.contains(FileState(folder, write.file))) << "killed at call " << index << ": a mixture";
    EXPECT_EQ(FileState(folder, untouched), untouched_before) << "killed at call " << index;
    // A kill leaves the hidden temporary of a write it cut short; the next save removes it.
    temporaries_left += OtherNames(folder).size();

    const GameOutcome next = RunGameProcess(folder.Path(), WithKeys(kNextGame));
    EXPECT_EQ(next.exit_status, 0) << "after a kill at call " << index << ":\n" << next.screen << next.errors;
    EXPECT_NE(next.screen.find("Bye BOB!"), std::string::npos) << "after a kill at call " << index << ":\n"
                                                               << next.screen;
    const std::vector<std::string> left = OtherNames(folder);
    EXPECT_TRUE(left.empty()) << "after a kill at call " << index << " and a later save: " << left.front();
    temporaries_after_next_game += left.size();
  }
  std::printf("killed, %s: at %zu of %zu calls, %zu temporaries left behind, %zu after the next game's saves\n",
              write.name, kill_points.size(), calls.size(), temporaries_left, temporaries_after_next_game);
}

INSTANTIATE_TEST_SUITE_P(Writes, KilledWrite, testing::ValuesIn(WriteCases()), WriteCaseName);

}  // namespace
}  // namespace gibbetry::testing_support
