#include <fstream>
#include <map>
#include <string>

#include "FileOnlyDevices.h"
#include "WordCommands.h"
#include "WordFilePath.h"
#include "game/TypedText.h"
#include "platform/RuntimeError.h"
#include "wordlist/WordListFile.h"
#include "wordlist/WordRules.h"

namespace gibbetry {

int MakeWordList(const std::filesystem::path& text_file, const std::filesystem::path& word_file, std::ostream& out,
                 std::ostream& err) {
  std::ifstream input(text_file, std::ios::binary);
  if (!input) {
    err << "gibbetry-words: cannot read " << text_file.string() << '\n';
    return 1;
  }
  // Every word is judged as the game judges a typed one; a problem on any line writes nothing.
  WordList words;
  std::map<std::string, int> line_of_word;
  int refused = 0;
  std::string line;
  for (int line_number = 1; std::getline(input, line); ++line_number) {
    if (line.ends_with('\r')) line.pop_back();
    const std::string word = NormaliseTyped(line);
    if (word.empty()) continue;
    const std::string where = text_file.string() + ":" + std::to_string(line_number) + ": " + Quoted(word);
    const std::string problem = WhyNotAWord(word);
    if (!problem.empty()) {
      err << where << " refused: " << problem << '\n';
      ++refused;
    } else if (const auto [earlier, added] = line_of_word.emplace(word, line_number); !added) {
      err << where << " refused: the same word stands on line " << earlier->second << '\n';
      ++refused;
    } else {
      if (!CanBeCompleted(word)) err << where << " holds characters other than A-Z, which can never be guessed\n";
      words.push_back(word);
    }
  }
  if (refused > 0) {
    err << "gibbetry-words: " << refused << " line(s) refused; nothing was written\n";
    return 1;
  }
  const WordFilePath path(word_file);
  FileOnlyDevices devices(path.folder);
  try {
    WriteWordListFile(devices, path.name, words);
  } catch (const RuntimeError& failure) {
    err << "gibbetry-words: " << failure.Detail() << '\n';
    return 1;
  }
  out << word_file.string() << ": " << words.size() << " words\n";
  return 0;
}

}  // namespace gibbetry
