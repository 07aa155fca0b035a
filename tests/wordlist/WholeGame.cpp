#include "WholeGame.h"

#include "game/RunGame.h"
#include "wordlist/WordListFile.h"
#include "wordlist/TextCodec.h"

namespace gibbetry::testing {

std::string WordListFileBytes(const WordList& words) {
  std::string bytes = " " + std::to_string(words.size()) + " \r\n";
  for (const std::string& word : words) bytes += PackText(word) + "\r\n";
  return bytes;
}

HeadlessResult PlayGame(const TestFolder& folder, const std::string& keys, bool printer_attached) {
  HeadlessOptions options;
  options.keys = keys;
  options.printer_attached = printer_attached;
  return RunHeadless(folder.Path(), options,
                     [](ConsoleServices& console, DeviceServices& devices) { RunGame(console, devices); });
}

HeadlessResult ProgrammerModeTest::Play(const WordList& words, const std::string& keys, bool printer_attached) const {
  folder_.Write(kWordListFileName, WordListFileBytes(words));
  return PlayGame(folder_, kIntoProgrammerMode + keys, printer_attached);
}

std::string ProgrammerModeTest::ListFile() const { return folder_.Read(kWordListFileName); }

std::string At(int column, const std::string& text) { return std::string(static_cast<std::size_t>(column - 1), ' ') + text; }

}  // namespace gibbetry::testing
