// SPDX-License-Identifier: GPL-2.0-or-later
#include "TestFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

namespace gibbetry::testing_support {

namespace {

// The running test's suite and name, usable in a file name; a counter keeps apart the folders
// that one test makes.
std::string FolderName() {
  static int made = 0;
  std::string name = "gibbetry-" + std::to_string(getpid()) + "-" + std::to_string(++made);
  if (const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info())
    name += std::string("-") + test->test_suite_name() + "-" + test->name();
  for (char& c : name)
    if (c == '/') c = '-';
  return name;
}

}  // namespace

TestFolder::TestFolder() : path_(std::filesystem::temp_directory_path() / FolderName()) {
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TestFolder::~TestFolder() {
  // A test may have taken away the folder's permissions, or the folder itself.
  std::error_code ignored;
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void TestFolder::Write(const std::string& name, const std::string& bytes) const {
  std::ofstream(path_ / name, std::ios::binary | std::ios::trunc) << bytes;
}

std::string TestFolder::Read(const std::string& name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool TestFolder::Exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

std::set<std::string> TestFolder::Names() const {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) names.insert(entry.path().filename().string());
  return names;
}

}  // namespace gibbetry::testing_support
