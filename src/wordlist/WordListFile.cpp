// SPDX-License-Identifier: GPL-2.0-or-later
#include "wordlist/WordListFile.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "platform/RuntimeError.h"
#include "codec/TextCodec.h"
#include "presentation/MessageRows.h"
#include "wordlist/WordRules.h"

namespace gibbetry {

namespace {

using WordLines = std::vector<std::string>;

// The word lines of the file `name` as they stand, read in one call after the count line.
struct WordFileLines {
  // What the count line claims; `lines` can come out shorter, which WordsOfLines reports.
  std::int16_t count = 0;
  WordLines lines;
};

WordFileLines ReadWordFileLines(DeviceServices& devices, std::string_view name) {
  devices.OpenFile(name, kWordListChannel, FileMode::kInput);
  WordFileLines file;
  // The count line has to be read first: it says how many lines to ask for and leaves the channel
  // at the first word line.
  file.count = ReadWordCount(devices, name);
  file.lines = devices.ReadLines(kWordListChannel, file.count);
  // Closed before anything is unpacked, since WriteWordLines opens the same channel again during a
  // change.
  devices.CloseAllFiles();
  return file;
}

// The words of the lines, each unpacked in its line's place, refused as LoadWordList says: a bad
// word by its line, then too few lines for the count.
WordList WordsOfLines(DeviceServices& devices, std::string_view name, WordLines lines, int count) {
  // The vector is taken by value and unpacked in place, so the packed lines and the returned words
  // share one storage. Index 0 is reported as line kFirstWordLine.
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const bool storable = UnpackInPlace(lines[k]);
    const std::string problem = WhyNotAWord(lines[k], storable);
    if (!problem.empty())
      devices.RaiseError(
          error::kIllegalFunctionCall,
          std::string(name) + ", line " + std::to_string(kFirstWordLine + static_cast<int>(k)) + ": " + problem,
          std::string(name));
  }
  // For example, a count of 5 followed by 3 good lines passes the loop and is refused here.
  if (static_cast<int>(lines.size()) < count)
    devices.RaiseError(error::kInputPastEndOfFile,
                       std::string(name) + " ends after " + WordsCounted(lines.size()) + ", but " +
                           std::to_string(count) + (count == 1 ? " was" : " were") + " expected",
                       std::string(name));
  return lines;
}

// Appends one line per word in list order, so line k belongs to word k; Repacked relies on this
// when it reuses lines by index.
void AppendPacked(WordList::const_iterator first, WordList::const_iterator last, WordLines& lines) {
  for (; first != last; ++first) lines.push_back(PackText(*first));
}

WordLines Packed(const WordList& words) {
  WordLines lines;
  lines.reserve(words.size());
  AppendPacked(words.begin(), words.end(), lines);
  return lines;
}

// The lines of `after`, where `lines` are the packed lines of `before`: the words the change left
// at the start and at the end keep their lines, and only those between are packed.
WordLines Repacked(const WordList& before, const WordLines& lines, const WordList& after) {
  const std::size_t shorter = std::min(before.size(), after.size());
  std::size_t start = 0;
  while (start < shorter && before[start] == after[start]) ++start;
  // The end may not overlap the start already matched. With A, A turned into A, `start` is 1 and
  // the limit is 0; without it the same word would count twice and the result would have two
  // lines.
  std::size_t end = 0;
  while (end < shorter - start && before[before.size() - 1 - end] == after[after.size() - 1 - end]) ++end;
  WordLines result(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(start));
  result.reserve(after.size());
  AppendPacked(after.begin() + static_cast<std::ptrdiff_t>(start), after.end() - static_cast<std::ptrdiff_t>(end),
               result);
  for (std::size_t k = lines.size() - end; k < lines.size(); ++k) result.push_back(lines[k]);
  return result;
}

// Writes the file `name`: the count, then the packed lines. An empty list is refused.
void WriteWordLines(DeviceServices& devices, std::string_view name, const WordLines& lines) {
  // Both size checks come before the file is opened for output, so a refused list leaves the old
  // file as it was.
  if (lines.empty())
    devices.RaiseError(error::kIllegalFunctionCall,
                       std::string(name) + ": a word list needs at least one word; nothing was written", {});
  if (lines.size() > static_cast<std::size_t>(kMostWords))
    devices.RaiseError(error::kIllegalFunctionCall,
                       std::string(name) + ": " + std::to_string(lines.size()) + " words; the game holds at most " +
                           std::to_string(kMostWords) + ", so nothing was written",
                       {});
  devices.OpenFile(name, kWordListChannel, FileMode::kOutput);
  devices.WriteLine(kWordListChannel, static_cast<std::int16_t>(lines.size()));
  devices.WriteLines(kWordListChannel, lines);
  devices.CloseAllFiles();
}

// Replaces the words, their count and the remembered lines together. An empty `written` means no
// lines are known to match the file, so the next ChangeWordList unpacks it in full.
void StoreWordList(Game& game, WordList words, WordLines written) {
  game.state.words = std::move(words);
  game.state.wordCount = static_cast<std::int16_t>(game.state.words.size());
  game.state.wordLines = std::move(written);
}

}  // namespace

// Raises no error itself: a refusal is a count of 0 with a problem text, which ReadWordCount turns
// into a runtime error.
CountReading ParseWordCount(std::string_view field) {
  // Without a CR the line reader takes the whole of such a file as its first line.
  if (field.find('\n') != std::string_view::npos)
    return {0, "its lines end in LF alone; the game reads lines that end in CR LF"};
  // Spaces around the number are dropped, so " 12 " gives "12"; a field of spaces alone gives an
  // empty number, refused below.
  const std::size_t first = field.find_first_not_of(' ');
  std::string_view number = first == std::string_view::npos
                                ? std::string_view{}
                                : field.substr(first, field.find_last_not_of(' ') - first + 1);
  // std::from_chars does not accept a leading plus sign.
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

// Expects the channel to be open for input at the start of the file.
std::int16_t ReadWordCount(DeviceServices& devices, std::string_view name) {
  if (devices.AtEndOfFile(kWordListChannel))
    devices.RaiseError(error::kInputPastEndOfFile,
                       std::string(name) + " is empty; its first line should give the number of words",
                       std::string(name));
  const CountReading reading = ParseWordCount(devices.ReadTextField(kWordListChannel));
  if (!reading.problem.empty())
    devices.RaiseError(error::kIllegalFunctionCall, std::string(name) + ": " + reading.problem, std::string(name));
  return reading.count;
}

WordList ReadWordListFile(DeviceServices& devices, std::string_view name) {
  WordFileLines file = ReadWordFileLines(devices, name);
  return WordsOfLines(devices, name, std::move(file.lines), file.count);
}

void WriteWordListFile(DeviceServices& devices, std::string_view name, const WordList& words) {
  WriteWordLines(devices, name, Packed(words));
}

// No lines are remembered after a load, so the first change unpacks and packs the whole list;
// later ones can take the shorter way.
void LoadWordList(Game& game) { StoreWordList(game, ReadWordListFile(game.devices, kWordListFileName), {}); }

void ChangeWordList(Game& game, const std::function<bool(WordList&)>& change) {
  // Taken before the read and held until the function returns, so no other holder of the lock can
  // change the file between the read and the write.
  const std::unique_ptr<FileLockGuard> lock =
      game.devices.LockFile(kWordListFileName, {"Another game is changing the word list: please wait...", kNoticeRow});
  WordFileLines file = ReadWordFileLines(game.devices, kWordListFileName);
  const GameState& state = game.state;
  // The file as this game left it holds the words in memory: they are neither unpacked nor checked.
  const bool as_left =
      !file.lines.empty() && static_cast<int>(file.lines.size()) == file.count && file.lines == state.wordLines;
  // A separate list in either case: `state.words` must keep the old words for Repacked to compare
  // with.
  WordList words =
      as_left ? state.words : WordsOfLines(game.devices, kWordListFileName, std::move(file.lines), file.count);
  if (!change(words)) {
    // Nothing is written, but words read from a file that differed from memory still replace the
    // old ones. A change that returns false must therefore leave the list as it got it.
    if (!as_left) StoreWordList(game, std::move(words), {});
    return;
  }
  WordLines lines = as_left ? Repacked(state.words, state.wordLines, words) : Packed(words);
  // Memory is updated only after the write has returned, and the lines just written are kept for
  // comparison with the file at the next change.
  WriteWordLines(game.devices, kWordListFileName, lines);
  StoreWordList(game, std::move(words), std::move(lines));
}

}  // namespace gibbetry
