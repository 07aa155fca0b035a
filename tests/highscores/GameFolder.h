#pragma once
// A game folder of its own for each test, the files the game keeps there, and runs of the
// game or of single routines on the headless machine in that folder.
#include <filesystem>
#include <string>
#include <vector>

#include "game/GameState.h"
#include "highscores/HighScoreTable.h"
#include "platform/backends/headless/HeadlessRun.h"

namespace gibbetry::testing_support {

using Entries = std::vector<HighScoreEntry>;

// The ten positions of a table: the given entries from the top, empty positions after them.
HighScoreTable TableOf(const Entries& entries);

// A high-score file as the game writes it: each name, then its score, packed, CR LF after each.
std::string HighScoreFileBytes(const Entries& entries);

// The default file: ten times the name NOBODY and the score 0, every character packed singly.
std::string DefaultHighScoreFileBytes();

// Ten entries with the given scores from the top, named A, B, C ... in order.
Entries EntriesWithScores(const std::vector<std::string>& scores);

class GameFolder {
 public:
  GameFolder();
  ~GameFolder();
  GameFolder(const GameFolder&) = delete;
  GameFolder& operator=(const GameFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  void Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;
  bool Exists(const std::string& name) const;
  // GIBBETRY.WDS holding these words.
  void WriteWordList(const std::vector<std::string>& words) const;
  void WriteHighScores(const Entries& entries) const;

  // The whole game, from start-up, on a key script.
  HeadlessResult RunGame(const std::string& keys) const;
  // A routine under test: the program builds a Game on the services and calls it.
  HeadlessResult RunRoutine(const std::string& keys, const std::function<void(Game&)>& routine) const;

 private:
  std::filesystem::path path_;
};

// The keys that take ANN LEE through the name prompt and the two instruction pages; the
// two Enter keys that close the pages stay queued and are ignored by the first round.
inline constexpr const char* kAnnLeeStarts = "ann lee{Enter}{Enter}{Enter}";

}  // namespace gibbetry::testing_support
