#include "ToolLine.h"
#include "WordCommands.h"
#include "platform/files/WordFilePath.h"
#include "platform/RuntimeError.h"
#include "platform/files/InputFile.h"
#include "platform/machine/FileOnlyDevices.h"
#include "wordlist/WordListMaking.h"

namespace gibbetry {

int MakeWordList(const std::filesystem::path& text_file, const std::filesystem::path& word_file, std::ostream& out,
                 std::ostream& err) {
  std::string text;
  try {
    text = ReadWholeFile(text_file);
  } catch (const RuntimeError& failure) {
    WriteToolLine(err, "gibbetry-words: " + failure.Detail());
    return 1;
  }
  const WordFilePath path(word_file);
  FileOnlyDevices devices(path.folder);
  const WordListMade made = MakeWordListFile(devices, text, text_file.string(), path.name, word_file.string());
  for (const std::string& problem : made.problems) WriteToolLine(err, problem);
  if (!made.written) return 1;
  WriteToolLine(out, made.made);
  return 0;
}

}  // namespace gibbetry
