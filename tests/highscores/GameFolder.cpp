/*
 * Prepares the files a test needs in a temporary folder and runs the game, or one routine, against
 * them. The free functions turn lists of entries into a table or into the exact bytes of a
 * high-score file, and the folder's write methods store such bytes. A run passes the folder's path
 * and a key script to the headless machine; afterwards Read gives back what the run left on disk.
 * The folder is created by the constructor and removed with its contents by the destructor, so
 * files must be read before the object goes.
 */
#include "GameFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "game/RunGame.h"
#include "highscores/HighScoreFile.h"
#include "wordlist/TextCodec.h"
#include "wordlist/WordListFile.h"

namespace gibbetry::testing_support {

namespace {
constexpr const char* kLineEnd = "\r\n";
}  // namespace

HighScoreTable TableOf(const Entries& entries) {
  HighScoreTable table;
  // Stops at the shorter of the two, so entries past the last position are dropped without an
  // error.
  for (std::size_t i = 0; i < entries.size() && i < table.entries.size(); ++i) table.entries[i] = entries[i];
  return table;
}

std::string HighScoreFileBytes(const Entries& entries) {
  std::string bytes;
  for (const HighScoreEntry& entry : entries) bytes += PackText(entry.name) + kLineEnd + PackText(entry.score) + kLineEnd;
  return bytes;
}

// Spelled out as bytes instead of calling PackText, so the expected file does not depend on the
// packing code. For example N is 78, and 78 - 32 = 46 = 0x2E.
std::string DefaultHighScoreFileBytes() {
  // "NOBODY" and "0" with every character packed on its own: its code minus 32.
  const std::string entry = std::string("\x2E\x2F\x22\x2F\x24\x39") + kLineEnd + "\x10" + kLineEnd;
  std::string bytes;
  for (int i = 0; i < kHighScorePositions; ++i) bytes += entry;
  return bytes;
}

Entries EntriesWithScores(const std::vector<std::string>& scores) {
  Entries entries;
  for (std::size_t i = 0; i < scores.size(); ++i) entries.push_back({std::string(1, static_cast<char>('A' + i)), scores[i]});
  return entries;
}

// Must be constructed while a test is running, since the folder is named after the current test.
// The process number keeps test programs running side by side apart.
GameFolder::GameFolder() {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(test->test_suite_name()) + "-" + test->name();
  // Parameterised tests have slashes in their names, which would otherwise turn into nested
  // folders.
  for (char& c : name)
    if (c == '/') c = '-';
  path_ = std::filesystem::temp_directory_path() / ("gibbetry-" + std::to_string(getpid()) + "-" + name);
  // Clears what an earlier run with the same process number and test may have left.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

GameFolder::~GameFolder() { std::filesystem::remove_all(path_); }

void GameFolder::Write(const std::string& name, const std::string& bytes) const {
  // The temporary stream closes at the end of this statement, so the bytes are in the file on
  // return. Binary mode keeps CR LF as given.
  std::ofstream(path_ / name, std::ios::binary | std::ios::trunc) << bytes;
}

// A file that cannot be opened reads as an empty string, just like an empty file; Exists tells the
// two apart.
std::string GameFolder::Read(const std::string& name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

bool GameFolder::Exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

void GameFolder::WriteWordList(const std::vector<std::string>& words) const {
  // The first line is the word count with a space on either side, so two words give " 2 " before
  // the line end.
  std::string bytes = " " + std::to_string(words.size()) + " " + kLineEnd;
  for (const std::string& word : words) bytes += PackText(word) + kLineEnd;
  Write(kWordListFileName, bytes);
}

void GameFolder::WriteHighScores(const Entries& entries) const { Write(kHighScoreFileName, HighScoreFileBytes(entries)); }

HeadlessResult GameFolder::RunGame(const std::string& keys) const {
  HeadlessOptions options;
  options.keys = keys;
  return RunHeadless(path_, options, [](ConsoleServices& console, DeviceServices& devices) { gibbetry::RunGame(console, devices); });
}

HeadlessResult GameFolder::RunRoutine(const std::string& keys, const std::function<void(Game&)>& routine) const {
  HeadlessOptions options;
  options.keys = keys;
  return RunHeadless(path_, options, [&](ConsoleServices& console, DeviceServices& devices) {
    // The Game lives only as long as this callback, so a routine must copy out whatever the test
    // wants to check later.
    Game game(console, devices);
    routine(game);
  });
}

}  // namespace gibbetry::testing_support
