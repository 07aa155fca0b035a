// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/frontends/terminal/JobWatch.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace gibbetry::terminal {
namespace {

struct StatCase {
  const char* name;
  std::string stat;
  std::optional<pid_t> parent;
};

class ProcessStats : public ::testing::TestWithParam<StatCase> {};

TEST_P(ProcessStats, GiveTheParentAfterTheName) { EXPECT_EQ(ParentInProcessStat(GetParam().stat), GetParam().parent); }

INSTANTIATE_TEST_SUITE_P(
    Stats, ProcessStats,
    ::testing::Values(StatCase{"Plain", "4711 (bash) S 4700 4711 4711 34816 4711 4194560", 4700},
                      // A program may name itself anything: only the last parenthesis ends the name.
                      StatCase{"NameLikeAStat", "12 (a) S 9 (b) R 30 12 12", 30},
                      // The parent is outside the process's namespace: nothing to watch.
                      StatCase{"ParentOutside", "1 (init) S 0 1 1 0 -1", std::nullopt},
                      StatCase{"Empty", "", std::nullopt}, StatCase{"Cut", "12 (sh) S", std::nullopt}),
    [](const ::testing::TestParamInfo<StatCase>& case_info) { return std::string(case_info.param.name); });

}  // namespace
}  // namespace gibbetry::terminal
