/*
 * Gives a test a folder of its own and runs a routine on a game inside it. A test writes its
 * files, passes the folder to RunWithGame, then reads the files back while the folder object still
 * lives, since its destructor deletes everything. File contents pass through as raw bytes, because
 * packed words may hold any value.
 */
#include "WordListTesting.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

namespace gibbetry::testing {

std::string Bytes(std::initializer_list<int> codes) {
  std::string bytes;
  // Codes above 127 keep their bit pattern in a char, and a zero is appended like any other byte.
  for (const int code : codes) bytes += static_cast<char>(code);
  return bytes;
}

// Must run inside a test, since there is no current test to name the folder after otherwise. The
// process id keeps test processes running side by side apart. Two folders in one test would share
// a path, and the second would wipe the first.
TestFolder::TestFolder() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(test->test_suite_name()) + "-" + test->name();
  // Names of parameterised tests contain slashes, which would turn one folder into nested ones.
  for (char& c : name)
    if (c == '/') c = '-';
  path_ = std::filesystem::temp_directory_path() / ("gibbetry-wordlist-" + std::to_string(getpid()) + "-" + name);
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TestFolder::~TestFolder() {
  // With an error code the removal reports failure without throwing, which a destructor must not
  // do.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void TestFolder::Write(const std::string& name, const std::string& bytes) const {
  // The temporary stream closes at the end of this statement, so the bytes are in the file before
  // the caller goes on.
  std::ofstream(path_ / name, std::ios::binary) << bytes;
}

// A file that cannot be opened reads as an empty string; Holds tells a missing file from an empty
// one.
std::string TestFolder::Read(const std::string& name) const {
  std::ifstream input(path_ / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
}

bool TestFolder::Holds(const std::string& name) const { return std::filesystem::exists(path_ / name); }

HeadlessResult RunWithGame(const TestFolder& folder, const std::function<void(Game&)>& routine,
                           const std::string& keys) {
  HeadlessOptions options;
  options.keys = keys;
  return RunHeadless(folder.Path(), options, [&](ConsoleServices& console, DeviceServices& devices) {
    // The game lives only as long as this callback, so a routine has to copy out whatever the test
    // wants to check later.
    Game game(console, devices);
    routine(game);
  });
}

}  // namespace gibbetry::testing
