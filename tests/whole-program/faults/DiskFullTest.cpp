// SPDX-License-Identifier: GPL-2.0-or-later
// A disk that fills part-way through each write, made by a file size limit on the game's
// process: at every line of the new file, the file keeps its old content, the player sees
// error 61, and no temporary file is left; once the limit allows the whole file, it is written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>

#include "GameProcess.h"
#include "WriteCases.h"

namespace gibbetry::testing_support {
namespace {

// Limits that stop the write at its start, around every line end, and just short of its end.
std::set<std::size_t> LimitsAcross(const std::string& bytes) {
  std::set<std::size_t> limits = {0, 1, bytes.size() - 1, bytes.size()};
  for (std::size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 1))
    for (const std::size_t limit : {at, at + 1, at + 2, at + 3})
      if (limit <= bytes.size()) limits.insert(limit);
  return limits;
}

bool ShowsDiskFull(const GameOutcome& outcome) {
  return outcome.screen.find("ERROR NUMBER: 61") != std::string::npos ||
         outcome.screen.find("Disk full") != std::string::npos;
}

class DiskFull : public testing::TestWithParam<WriteCase> {};

TEST_P(DiskFull, EveryLimitLeavesTheOldFileOrTheWholeNewOne) {
  const WriteCase& write = GetParam();
  std::set<std::optional<std::string>> written = AllowedStates(write);
  std::string new_bytes;
  {
    TestFolder folder;
    SetUpWriteCase(write, folder);
    written.erase(FileState(folder, write.file));
    RunGameProcess(folder.Path(), WithKeys(write.keys));
    new_bytes = folder.Read(write.file);
  }
  // Every file the game writes on its way must fit: a default file may come before the new one.
  std::set<std::size_t> limits;
  std::size_t room_needed = 0;
  for (const std::optional<std::string>& state : written) {
    limits.merge(LimitsAcross(*state));
    room_needed = std::max(room_needed, state->size());
  }
  for (const std::size_t limit : limits) {
    TestFolder folder;
    SetUpWriteCase(write, folder);
    const std::optional<std::string> old_state = FileState(folder, write.file);
    const std::string untouched = UntouchedFile(write);
    const std::optional<std::string> untouched_before = FileState(folder, untouched);
    GameOptions options = WithKeys(write.keys);
    options.file_size_limit_bytes = limit;
    const GameOutcome outcome = RunGameProcess(folder.Path(), options);

    const std::optional<std::string> after = FileState(folder, write.file);
    EXPECT_TRUE(after == old_state || written.contains(after)) << "limit " << limit << ": a mixture of old and new";
    if (limit >= room_needed) {
      EXPECT_EQ(after, new_bytes) << "limit " << limit << ": room for every file";
    } else {
      EXPECT_NE(after, new_bytes) << "limit " << limit;
      EXPECT_TRUE(ShowsDiskFull(outcome)) << "limit " << limit << ":\n" << outcome.screen << outcome.errors;
    }
    EXPECT_TRUE(outcome.exit_status == 0 || outcome.exit_status == 1) << "limit " << limit << outcome.errors;
    EXPECT_EQ(FileState(folder, untouched), untouched_before) << "limit " << limit;
    EXPECT_TRUE(OtherNames(folder).empty()) << "limit " << limit << ": " << OtherNames(folder).front();
  }
  std::printf("disk full, %s: %zu limits from 0 to %zu bytes\n", write.name, limits.size(), room_needed);
}

INSTANTIATE_TEST_SUITE_P(Writes, DiskFull, testing::ValuesIn(WriteCases()), WriteCaseName);

}  // namespace
}  // namespace gibbetry::testing_support
