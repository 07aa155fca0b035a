#include "FileOnlyDevices.h"
#include "WordCommands.h"
#include "WordFilePath.h"
#include "platform/RuntimeError.h"
#include "wordlist/WordListFile.h"

namespace gibbetry {

int ListWordList(const std::filesystem::path& word_file, std::ostream& out, std::ostream& err) {
  const WordFilePath path(word_file);
  FileOnlyDevices devices(path.folder);
  try {
    for (const std::string& word : ReadWordListFile(devices, path.name)) out << word << '\n';
  } catch (const RuntimeError& failure) {
    err << "gibbetry-words: " << failure.Detail() << '\n'
        << "gibbetry-words: the game would refuse this file; \"gibbetry-words check\" tells more\n";
    return 1;
  }
  return 0;
}

}  // namespace gibbetry
