// SPDX-License-Identifier: GPL-2.0-or-later
#include "wordlist/WordListMaking.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/RuntimeError.h"
#include "state/TypedText.h"
#include "wordlist/WordListFile.h"
#include "wordlist/WordRules.h"

namespace gibbetry {

namespace {

// The number of the first line that ends in CR alone, or 0 when there is none: such a text
// would otherwise be taken as one long line.
int LineEndedByCrAlone(const std::string& text) {
  int line = 1;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '\n') ++line;
    if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] != '\n') return line;
  }
  return 0;
}

// Calls `take` with the number (from 1) and the text of each line, its LF or CR LF removed.
template <typename Take>
void ForEachLine(std::string_view text, const Take& take) {
  int number = 1;
  for (std::size_t start = 0; start < text.size(); ++number) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (line.ends_with('\r')) line.remove_suffix(1);
    take(number, line);
  }
}

// The lines that give a word: all but those of spaces only, which a typed word loses.
std::size_t LinesWithAWord(std::string_view text) {
  std::size_t count = 0;
  ForEachLine(text, [&](int, std::string_view line) { count += line.find_first_not_of(' ') != std::string_view::npos; });
  return count;
}

// The words of the text, or nothing when a line is refused; the problems are added either way.
std::optional<WordList> WordsOfText(const std::string& text, const std::string& text_shown, std::vector<std::string>& problems) {
  WordList words;
  std::map<std::string, int> line_of_word;
  int refused = 0;
  ForEachLine(text, [&](int line_number, std::string_view line) {
    const std::string word = NormaliseTyped(line);
    if (word.empty()) return;
    const std::string where = text_shown + ":" + std::to_string(line_number) + ": " + Quoted(word);
    const std::string problem = WhyNotAWord(word);
    if (!problem.empty()) {
      problems.push_back(where + " refused: " + problem);
      ++refused;
    } else if (const auto [earlier, added] = line_of_word.emplace(word, line_number); !added) {
      problems.push_back(where + " refused: the same word stands on line " + std::to_string(earlier->second));
      ++refused;
    } else {
      if (!CanBeCompleted(word)) problems.push_back(where + " holds characters other than A-Z, which can never be guessed");
      words.push_back(word);
    }
  });
  if (refused == 0) return words;
  problems.push_back("gibbetry-words: " + std::to_string(refused) + " line(s) refused; nothing was written");
  return std::nullopt;
}

}  // namespace

WordListMade MakeWordListFile(DeviceServices& devices, const std::string& text, const std::string& text_shown,
                              const std::string& word_file, const std::string& word_file_shown) {
  WordListMade result;
  if (const int line = LineEndedByCrAlone(text); line > 0) {
    result.problems.push_back(text_shown + ":" + std::to_string(line) +
                              ": this line ends in CR alone; lines must end in LF or CR LF; nothing was written");
    return result;
  }
  // Counted before any word is judged: a list far too long is refused at once.
  if (const std::size_t lines = LinesWithAWord(text); lines > static_cast<std::size_t>(kMostWords)) {
    result.problems.push_back("gibbetry-words: " + text_shown + " has " + std::to_string(lines) +
                              " lines of words; a word list holds at most " + std::to_string(kMostWords) +
                              " words; nothing was written");
    return result;
  }
  const std::optional<WordList> words = WordsOfText(text, text_shown, result.problems);
  if (!words) return result;
  try {
    // A game that adds or removes a word holds the game's list's lock while it reads, changes
    // and writes the file: without it, that game could write its list over the one made here.
    const std::unique_ptr<FileLockGuard> lock =
        word_file == kWordListFileName ? devices.LockFile(word_file, {}) : nullptr;
    WriteWordListFile(devices, word_file, *words);
  } catch (const RuntimeError& failure) {
    result.problems.push_back("gibbetry-words: " + failure.Detail());
    return result;
  }
  result.written = true;
  result.made = word_file_shown + ": " + std::to_string(words->size()) + " words";
  return result;
}

}  // namespace gibbetry
