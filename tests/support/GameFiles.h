#pragma once
// The files the game keeps, as the bytes it writes them in, for setting up a test's folder and
// for comparing what the game left there.
#include <initializer_list>
#include <string>
#include <vector>

#include "TestFolder.h"
#include "game/GameState.h"
#include "highscores/HighScoreTable.h"

namespace gibbetry::testing_support {

// Bytes given by their codes, for packed lines.
std::string Bytes(std::initializer_list<int> codes);

// A word list file: the count between spaces, then each word packed, CR LF after each line.
std::string WordListFileBytes(const WordList& words);
// GIBBETRY.WDS in the folder, holding these words.
void WriteWordList(const TestFolder& folder, const WordList& words);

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

}  // namespace gibbetry::testing_support
