#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace gibbetry {

// An empty folder of the running test's own, so that tests run side by side never share one.
inline std::filesystem::path FreshTestFolder(const std::string& kind) {
  const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) /
                                       (kind + "-" + std::to_string(::getpid()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace gibbetry
