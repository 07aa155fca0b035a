#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace gibbetry {

// The folder that holds every test folder of this test process; it goes when the process ends.
// (Never destroyed, so that the clean-up at exit can still read it.)
inline const std::filesystem::path& TestFoldersParent() {
  static const std::filesystem::path* const parent = [] {
    const auto* path = new std::filesystem::path(std::filesystem::path(testing::TempDir()) /
                                                 ("gibbetry-sdl-tests-" + std::to_string(::getpid())));
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(TestFoldersParent(), ignored);
    });
    return path;
  }();
  return *parent;
}

// An empty folder of the running test's own, so that tests run side by side never share one.
inline std::filesystem::path FreshTestFolder(const std::string& kind) {
  const std::filesystem::path folder =
      TestFoldersParent() / (kind + "-" + testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace gibbetry
