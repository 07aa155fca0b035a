// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The replay of the committed fuzz inputs (FuzzReplayTest.cpp), one parameter a target (the
// generated FuzzReplayTargets.cpp, from tests/fuzz/CMakeLists.txt).
#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace gibbetry::fuzz {

struct Target {
  const char* name;  // the folder of its inputs under corpus/ and regressions/
  void (*run)(std::string_view);
};

class FuzzReplay : public testing::TestWithParam<Target> {};

std::string TargetName(const testing::TestParamInfo<Target>& target);

}  // namespace gibbetry::fuzz
