// SPDX-License-Identifier: GPL-2.0-or-later
#include "wordlist/WordListFile.h"

#include <charconv>

#include "platform/RuntimeError.h"
#include "codec/TextCodec.h"
#include "presentation/MessageRows.h"
#include "wordlist/WordRules.h"

namespace gibbetry {

namespace {

void StoreWordList(Game& game, WordList words) {
  game.state.words = std::move(words);
  game.state.wordCount = static_cast<std::int16_t>(game.state.words.size());
}

}  // namespace

CountReading ParseWordCount(std::string_view field) {
  // Without a CR the line reader takes the whole of such a file as its first line.
  if (field.find('\n') != std::string_view::npos)
    return {0, "its lines end in LF alone; the game reads lines that end in CR LF"};
  const std::size_t first = field.find_first_not_of(' ');
  std::string_view number =
      first == std::string_view::npos ? std::string_view{} : field.substr(first, field.find_last_not_of(' ') - first + 1);
  if (number.starts_with('+')) number.remove_prefix(1);
  int value = 0;
  const auto [end, status] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (number.empty() || status == std::errc::invalid_argument || end != number.data() + number.size())
    return {0, "the first line should be the number of words, not " + QuotedStart(field)};
  const bool negative = number.starts_with('-');
  if (status == std::errc::result_out_of_range) value = negative ? -1 : kMostWords + 1;
  if (value > kMostWords)
    return {0, "the first line gives " + std::string(number) + " words; the game holds at most " +
                   std::to_string(kMostWords)};
  if (value < 1) return {0, "the first line gives " + std::string(number) + " words; a word list needs at least one"};
  return {static_cast<std::int16_t>(value), {}};
}

std::int16_t ReadWordCount(DeviceServices& devices, std::string_view name) {
  if (devices.AtEndOfFile(kWordListChannel))
    devices.RaiseError(error::kInputPastEndOfFile,
                       std::string(name) + " is empty; its first line should give the number of words", std::string(name));
  const CountReading reading = ParseWordCount(devices.ReadTextField(kWordListChannel));
  if (!reading.problem.empty()) devices.RaiseError(error::kIllegalFunctionCall, std::string(name) + ": " + reading.problem, std::string(name));
  return reading.count;
}

WordList ReadWordLines(DeviceServices& devices, std::string_view name, int count) {
  WordList words;
  words.reserve(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) {
    if (devices.AtEndOfFile(kWordListChannel))
      devices.RaiseError(error::kInputPastEndOfFile, std::string(name) + " ends after " + WordsCounted(static_cast<std::size_t>(k)) + ", but " +
                                                         std::to_string(count) + (count == 1 ? " was" : " were") +
                                                         " expected",
                         std::string(name));
    std::string word = UnpackText(devices.ReadLine(kWordListChannel));
    const std::string problem = WhyNotAWord(word);
    if (!problem.empty())
      devices.RaiseError(error::kIllegalFunctionCall,
                         std::string(name) + ", line " + std::to_string(kFirstWordLine + k) + ": " + problem, std::string(name));
    words.push_back(std::move(word));
  }
  return words;
}

WordList ReadWordListFile(DeviceServices& devices, std::string_view name) {
  devices.OpenFile(name, kWordListChannel, FileMode::kInput);
  const std::int16_t count = ReadWordCount(devices, name);
  WordList words = ReadWordLines(devices, name, count);
  devices.CloseAllFiles();
  return words;
}

void WriteWordListFile(DeviceServices& devices, std::string_view name, const WordList& words) {
  if (words.empty())
    devices.RaiseError(error::kIllegalFunctionCall,
                       std::string(name) + ": a word list needs at least one word; nothing was written", {});
  if (words.size() > static_cast<std::size_t>(kMostWords))
    devices.RaiseError(error::kIllegalFunctionCall, std::string(name) + ": " + std::to_string(words.size()) +
                                                        " words; the game holds at most " +
                                                        std::to_string(kMostWords) + ", so nothing was written", {});
  devices.OpenFile(name, kWordListChannel, FileMode::kOutput);
  devices.WriteLine(kWordListChannel, static_cast<std::int16_t>(words.size()));
  for (const std::string& word : words) devices.WriteLine(kWordListChannel, PackText(word));
  devices.CloseAllFiles();
}

void LoadWordList(Game& game) { StoreWordList(game, ReadWordListFile(game.devices, kWordListFileName)); }

void ChangeWordList(Game& game, const std::function<bool(WordList&)>& change) {
  const std::unique_ptr<FileLockGuard> lock =
      game.devices.LockFile(kWordListFileName, {"Another game is changing the word list: please wait...", kNoticeRow});
  WordList words = ReadWordListFile(game.devices, kWordListFileName);
  if (change(words)) WriteWordListFile(game.devices, kWordListFileName, words);
  StoreWordList(game, std::move(words));
}

}  // namespace gibbetry
