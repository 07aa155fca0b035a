#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "FileOnlyDevices.h"
#include "ToolLine.h"
#include "WordCommands.h"
#include "WordFilePath.h"
#include "game/state/TypedText.h"
#include "platform/RuntimeError.h"
#include "platform/files/InputFile.h"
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

// Whether the two paths name one file, by any links or other names: the output would then be
// written over the words it is made from.
bool AreOneFile(const std::filesystem::path& first, const std::filesystem::path& second) {
  struct stat first_status {};
  struct stat second_status {};
  return ::stat(first.c_str(), &first_status) == 0 && ::stat(second.c_str(), &second_status) == 0 &&
         first_status.st_dev == second_status.st_dev && first_status.st_ino == second_status.st_ino;
}

}  // namespace

int MakeWordList(const std::filesystem::path& text_file, const std::filesystem::path& word_file, std::ostream& out,
                 std::ostream& err) {
  if (AreOneFile(text_file, word_file)) {
    WriteToolLine(err, "gibbetry-words: " + text_file.string() + " and " + word_file.string() +
                           " are the same file; nothing was written");
    return 1;
  }
  std::string text;
  try {
    text = ReadWholeFile(text_file);
  } catch (const RuntimeError& failure) {
    WriteToolLine(err, "gibbetry-words: " + failure.Detail());
    return 1;
  }
  if (const int line = LineEndedByCrAlone(text); line > 0) {
    WriteToolLine(err, text_file.string() + ":" + std::to_string(line) +
                           ": this line ends in CR alone; lines must end in LF or CR LF; nothing was written");
    return 1;
  }
  // Counted before any word is judged: a list far too long is refused at once.
  if (const std::size_t lines = LinesWithAWord(text); lines > static_cast<std::size_t>(kMostWords)) {
    WriteToolLine(err, "gibbetry-words: " + text_file.string() + " has " + std::to_string(lines) +
                           " lines of words; a word list holds at most " + std::to_string(kMostWords) +
                           " words; nothing was written");
    return 1;
  }
  // Every word is judged as the game judges a typed one; a problem on any line writes nothing.
  WordList words;
  std::map<std::string, int> line_of_word;
  int refused = 0;
  ForEachLine(text, [&](int line_number, std::string_view line) {
    const std::string word = NormaliseTyped(line);
    if (word.empty()) return;
    const std::string where = text_file.string() + ":" + std::to_string(line_number) + ": " + Quoted(word);
    const std::string problem = WhyNotAWord(word);
    if (!problem.empty()) {
      WriteToolLine(err, where + " refused: " + problem);
      ++refused;
    } else if (const auto [earlier, added] = line_of_word.emplace(word, line_number); !added) {
      WriteToolLine(err, where + " refused: the same word stands on line " + std::to_string(earlier->second));
      ++refused;
    } else {
      if (!CanBeCompleted(word)) WriteToolLine(err, where + " holds characters other than A-Z, which can never be guessed");
      words.push_back(word);
    }
  });
  if (refused > 0) {
    WriteToolLine(err, "gibbetry-words: " + std::to_string(refused) + " line(s) refused; nothing was written");
    return 1;
  }
  const WordFilePath path(word_file);
  FileOnlyDevices devices(path.folder);
  try {
    // A game that adds or removes a word holds the game's list's lock while it reads, changes
    // and writes the file: without it, that game could write its list over the one made here.
    const std::unique_ptr<FileLockGuard> lock =
        path.name == kWordListFileName ? devices.LockFile(path.name, {}) : nullptr;
    WriteWordListFile(devices, path.name, words);
  } catch (const RuntimeError& failure) {
    WriteToolLine(err, "gibbetry-words: " + failure.Detail());
    return 1;
  }
  WriteToolLine(out, word_file.string() + ": " + std::to_string(words.size()) + " words");
  return 0;
}

}  // namespace gibbetry
