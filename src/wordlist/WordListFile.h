// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

#include "state/GameState.h"
#include "platform/DeviceServices.h"

namespace gibbetry {

inline constexpr const char* kWordListFileName = "GIBBETRY.WDS";
inline constexpr int kWordListChannel = 1;
// The count is a signed 16-bit number.
inline constexpr int kMostWords = std::numeric_limits<std::int16_t>::max();
// The line number of the first word: the count stands on line 1.
inline constexpr int kFirstWordLine = 2;

// Reads the word list file into words and wordCount. A file that the game could not play
// from (a count that is not a number of at least one word, fewer word lines than the count,
// an empty or over-long word) is refused with a run-time error whose detail names the file
// and the problem.
void LoadWordList(Game& game);
// One change to the word list file as it is now, so that the edits of two games in one folder
// both hold: under the file's lock, reads the file as LoadWordList does, lets `change` alter
// the words, writes them when it returns true, and takes them as the list in memory. A file
// found as this game last wrote it is not unpacked again: its words are the ones in memory,
// and only the words the change made are packed.
void ChangeWordList(Game& game, const std::function<bool(WordList&)>& change);

// The parts of the two operations above, for word editing and the word list tool.

// The count line's field read as a count, or the reason it is none.
struct CountReading {
  std::int16_t count = 0;
  std::string problem;  // empty when the count is a whole number of at least one
};
CountReading ParseWordCount(std::string_view field);

// The whole file `name` of the game's folder, as LoadWordList reads it.
WordList ReadWordListFile(DeviceServices& devices, std::string_view name);
// On the open channel: the count of the first line, refused as above.
std::int16_t ReadWordCount(DeviceServices& devices, std::string_view name);
// Writes the file `name`: the count, then every word packed. An empty list is refused.
void WriteWordListFile(DeviceServices& devices, std::string_view name, const WordList& words);

}  // namespace gibbetry
