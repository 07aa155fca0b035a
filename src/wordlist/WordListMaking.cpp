// SPDX-License-Identifier: GPL-2.0-or-later
#include "wordlist/WordListMaking.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

#include "codec/TextCodec.h"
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
  ForEachLine(text,
              [&](int, std::string_view line) { count += line.find_first_not_of(' ') != std::string_view::npos; });
  return count;
}

// The words of the text, or nothing when a line is refused; the problems are added either way.
std::optional<WordList> WordsOfText(const std::string& text, const std::string& text_shown,
                                    std::vector<std::string>& problems) {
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
      if (!CanBeCompleted(word))
        problems.push_back(where + " holds characters other than A-Z, which can never be guessed");
      words.push_back(word);
    }
  });
  if (refused == 0) return words;
  problems.push_back("gibbetry-words: " + std::to_string(refused) + " line(s) refused; nothing was written");
  return std::nullopt;
}

// The words of a text that is already a word list file, as the game writes one (its first line
// a count, every other line a packed word, each ending in CR LF), or nothing when it is not one;
// `shown` is then left empty, else it says what the text was taken for.
std::optional<WordList> WordsOfPackedList(std::string_view text, const std::string& text_shown, std::string& shown) {
  const std::size_t count_end = text.find("\r\n");
  if (count_end == std::string_view::npos) return std::nullopt;
  const CountReading count = ParseWordCount(text.substr(0, count_end));
  if (!count.problem.empty()) return std::nullopt;
  WordList words;
  for (std::size_t start = count_end + 2; start < text.size();) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string_view::npos) return std::nullopt;
    std::string word = UnpackText(std::string(text.substr(start, end - start)));
    if (!WhyNotAWord(word).empty()) return std::nullopt;
    words.push_back(std::move(word));
    start = end + 2;
  }
  if (words.size() != static_cast<std::size_t>(count.count)) {
    shown = "gibbetry-words: " + text_shown + " is a word list file already, but it holds " +
            WordsCounted(words.size()) + " where its first line gives " + std::to_string(count.count) +
            "; nothing was written";
    return std::nullopt;
  }
  shown = text_shown + " is a word list file already: its " + WordsCounted(words.size()) + " are taken as they are";
  return words;
}

// The words to write: those of a word list file given as it is, else those of the text's lines.
std::optional<WordList> WordsToWrite(const std::string& text, const std::string& text_shown,
                                     std::vector<std::string>& problems) {
  std::string packed;
  std::optional<WordList> words = WordsOfPackedList(text, text_shown, packed);
  if (!packed.empty()) {
    problems.push_back(packed);
    return words;
  }
  if (const int line = LineEndedByCrAlone(text); line > 0) {
    problems.push_back(text_shown + ":" + std::to_string(line) +
                       ": this line ends in CR alone; lines must end in LF or CR LF; nothing was written");
    return std::nullopt;
  }
  // Counted before any word is judged: a list far too long is refused at once.
  if (const std::size_t lines = LinesWithAWord(text); lines > static_cast<std::size_t>(kMostWords)) {
    problems.push_back("gibbetry-words: " + text_shown + " has " + std::to_string(lines) +
                       " lines of words; a word list holds at most " + std::to_string(kMostWords) +
                       " words; nothing was written");
    return std::nullopt;
  }
  return WordsOfText(text, text_shown, problems);
}

}  // namespace

WordListMade MakeWordListFile(DeviceServices& devices, const std::string& text, const std::string& text_shown,
                              const std::string& word_file, const std::string& word_file_shown) {
  WordListMade result;
  const std::optional<WordList> words = WordsToWrite(text, text_shown, result.problems);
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
