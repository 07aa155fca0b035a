// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The files the game keeps, as the bytes it writes them in, for setting up a test's folder and
// for comparing what the game left there.
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include "TestFolder.h"
#include "state/GameState.h"
#include "state/HighScoreTable.h"

namespace gibbetry::testing_support {

// Bytes given by their codes, for packed lines.
std::string Bytes(std::initializer_list<int> codes);

// A word list file: the count between spaces, then each word packed, CR LF after each line.
std::string WordListFileBytes(const WordList& words);
// GIBBETRY.WDS in the folder, holding these words.
void WriteWordList(const TestFolder& folder, const WordList& words);
// Replaces the word list file with the game's list, through the game's own writer.
void SaveWordList(Game& game);

using Entries = std::vector<HighScoreEntry>;

// The ten positions of a table: the given entries from the top, empty positions after them.
HighScoreTable TableOf(const Entries& entries);
// Ten entries with the given scores from the top, named A, B, C ... in order.
Entries EntriesWithScores(const std::vector<std::string>& scores);

// A high-score file as the game writes it: each name, then its score, packed, CR LF after each.
std::string HighScoreFileBytes(const Entries& entries);
// The default file: ten times the name NOBODY and the score 0, every character packed singly.
std::string DefaultHighScoreFileBytes();
// GIBBETRY.HI in the folder, holding these entries.
void WriteHighScores(const TestFolder& folder, const Entries& entries);

// Holds the lock of one of the game's files as another program could: a shared lock on its
// lock file, taken through a descriptor of its own (so that it holds against a game in this
// process too), until Release or the end.
class HeldLock {
 public:
  HeldLock(const TestFolder& folder, const std::string& name);
  ~HeldLock() { Release(); }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;
  void Release();
  // Lets go after `seconds` of real time, from a thread of its own.
  void ReleaseAfter(double seconds);

 private:
  int fd_ = -1;
  std::thread releaser_;
};

}  // namespace gibbetry::testing_support
