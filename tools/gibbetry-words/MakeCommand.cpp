#include <map>
#include <memory>
#include <string>

#include "FileOnlyDevices.h"
#include "ToolLine.h"
#include "WordCommands.h"
#include "WordFilePath.h"
#include "state/TypedText.h"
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

}  // namespace

int MakeWordList(const std::filesystem::path& text_file, const std::filesystem::path& word_file, std::ostream& out,
                 std::ostream& err) {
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
  // Every word is judged as the game judges a typed one; a problem on any line writes nothing.
  WordList words;
  std::map<std::string, int> line_of_word;
  int refused = 0;
  int line_number = 0;
  for (std::size_t start = 0; start < text.size(); ++line_number) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (line.ends_with('\r')) line.pop_back();
    const std::string word = NormaliseTyped(line);
    if (word.empty()) continue;
    const std::string where = text_file.string() + ":" + std::to_string(line_number + 1) + ": " + Quoted(word);
    const std::string problem = WhyNotAWord(word);
    if (!problem.empty()) {
      WriteToolLine(err, where + " refused: " + problem);
      ++refused;
    } else if (const auto [earlier, added] = line_of_word.emplace(word, line_number + 1); !added) {
      WriteToolLine(err, where + " refused: the same word stands on line " + std::to_string(earlier->second));
      ++refused;
    } else {
      if (!CanBeCompleted(word)) WriteToolLine(err, where + " holds characters other than A-Z, which can never be guessed");
      words.push_back(word);
    }
  }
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
