// SPDX-License-Identifier: GPL-2.0-or-later
#include <algorithm>

#include "platform/machine/FileOnlyDevices.h"
#include "ToolLine.h"
#include "WordCommands.h"
#include "platform/files/WordFilePath.h"
#include "platform/RuntimeError.h"
#include "wordlist/WordListFile.h"

namespace gibbetry {

namespace {

bool IsPrintableAscii(char c) { return c >= ' ' && c <= '~'; }

}  // namespace

int ListWordList(const std::filesystem::path& word_file, std::ostream& out, std::ostream& err) {
  const WordFilePath path(word_file);
  FileOnlyDevices devices(path.folder);
  try {
    // A word is listed as it is, ready for "make"; one holding a byte that a terminal would act
    // on (which "make" refuses anyway) is shown escaped.
    for (const std::string& word : ReadWordListFile(devices, path.name)) {
      if (std::all_of(word.begin(), word.end(), IsPrintableAscii))
        out << word << '\n';
      else
        WriteToolLine(out, word);
    }
  } catch (const RuntimeError& failure) {
    WriteToolLine(err, "gibbetry-words: " + failure.Detail());
    WriteToolLine(err, "gibbetry-words: the game would refuse this file; \"gibbetry-words check\" tells more");
    return 1;
  }
  return 0;
}

}  // namespace gibbetry
