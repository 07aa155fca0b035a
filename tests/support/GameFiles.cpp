// SPDX-License-Identifier: GPL-2.0-or-later
#include "GameFiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <utility>

#include "highscores/HighScoreFile.h"
#include "codec/TextCodec.h"
#include "wordlist/WordListFile.h"
#include "platform/files/FileNames.h"
#include "wordlist/WordListFile.h"

namespace gibbetry::testing_support {

namespace {
// Builds the exact bytes of the word list and high-score files, writes them into a test folder,
// and can hold a file's lock against a game. The byte builders only return strings, so one
// function serves both to set up a folder and to state what a game should leave there.
constexpr const char* kLineEnd = "\r\n";
}  // namespace

std::string Bytes(std::initializer_list<int> codes) {
  std::string bytes;
  for (const int code : codes) bytes += static_cast<char>(code);
  return bytes;
}

std::string WordListFileBytes(const WordList& words) {
  // The count line is plain text, not packed: a list of one word starts with " 1 " and CR LF.
  std::string bytes = " " + std::to_string(words.size()) + " " + kLineEnd;
  for (const std::string& word : words) bytes += PackText(word) + kLineEnd;
  return bytes;
}

void WriteWordList(const TestFolder& folder, const WordList& words) {
  folder.Write(kWordListFileName, WordListFileBytes(words));
}

void SaveWordList(Game& game) { WriteWordListFile(game.devices, kWordListFileName, game.state.words); }

HighScoreTable TableOf(const Entries& entries) {
  HighScoreTable table;
  // Entries beyond the table's size are dropped, and a short list leaves the later positions as
  // the new table has them.
  for (std::size_t i = 0; i < entries.size() && i < table.entries.size(); ++i) table.entries[i] = entries[i];
  return table;
}

Entries EntriesWithScores(const std::vector<std::string>& scores) {
  Entries entries;
  for (std::size_t i = 0; i < scores.size(); ++i)
    entries.push_back({std::string(1, static_cast<char>('A' + i)), scores[i]});
  return entries;
}

std::string HighScoreFileBytes(const Entries& entries) {
  std::string bytes;
  for (const HighScoreEntry& entry : entries)
    bytes += PackText(entry.name) + kLineEnd + PackText(entry.score) + kLineEnd;
  return bytes;
}

std::string DefaultHighScoreFileBytes() {
  // "NOBODY" and "0" with every character packed on its own: its code minus 32.
  const std::string entry = std::string("\x2E\x2F\x22\x2F\x24\x39") + kLineEnd + "\x10" + kLineEnd;
  std::string bytes;
  for (int i = 0; i < kHighScorePositions; ++i) bytes += entry;
  return bytes;
}

void WriteHighScores(const TestFolder& folder, const Entries& entries) {
  folder.Write(kHighScoreFileName, HighScoreFileBytes(entries));
}

// Creates the lock file if the folder has none yet, and waits while another descriptor holds an
// exclusive lock.
HeldLock::HeldLock(const TestFolder& folder, const std::string& name)
    : fd_(::open((folder / LockNameFor(name)).c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644)) {
  if (fd_ < 0 || ::flock(fd_, LOCK_SH) != 0) throw std::runtime_error("cannot lock " + name);
}

void HeldLock::Release() {
  // Joining first keeps the timer thread and this one from both handling fd_. After ReleaseAfter
  // this therefore waits out the full delay. A second call finds nothing to do.
  if (releaser_.joinable()) releaser_.join();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void HeldLock::ReleaseAfter(double seconds) {
  // The thread uses this object, which the join in Release keeps alive long enough. Start no
  // second timer before Release: assigning to a running std::thread ends the program.
  releaser_ = std::thread([this, seconds] {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    ::close(std::exchange(fd_, -1));
  });
}

}  // namespace gibbetry::testing_support
