// SPDX-License-Identifier: GPL-2.0-or-later
#include <algorithm>
#include <string>
#include <vector>

#include "platform/machine/FileOnlyDevices.h"
#include "ToolLine.h"
#include "WordCommands.h"
#include "platform/files/WordFilePath.h"
#include "platform/RuntimeError.h"
#include "platform/files/InputFile.h"
#include "codec/TextCodec.h"
#include "wordlist/WordListFile.h"
#include "wordlist/WordRules.h"

namespace gibbetry {

namespace {

constexpr char kFileEndByte = 0x1A;

// What a check found: problems make the game refuse the file or lose data, warnings spoil
// rounds without harm to the file.
class CheckReport {
 public:
  CheckReport(std::string file, std::ostream& err) : file_(std::move(file)), err_(err) {}
  // Writes the finding at once, so the error stream follows the order of the checks and not that
  // of the lines. The place is a text such as :3, or empty when the whole file is meant.
  void Problem(const std::string& where, const std::string& what) {
    WriteToolLine(err_, file_ + where + ": " + what);
    ++problems_;
  }
  void Warning(const std::string& where, const std::string& what) {
    WriteToolLine(err_, file_ + where + ": warning: " + what);
    ++warnings_;
  }
  int Problems() const { return problems_; }
  int Warnings() const { return warnings_; }

 private:
  std::string file_;
  std::ostream& err_;
  int problems_ = 0;
  int warnings_ = 0;
};

std::string OnLine(std::size_t line) { return ":" + std::to_string(line); }

// The line reader stops at the first byte 1Ah: whatever follows is lost to the game.
void CheckFileEndByte(const std::string& bytes, CheckReport& report) {
  // A 1Ah as the very last byte cuts nothing off and is passed over.
  const std::size_t at = bytes.find(kFileEndByte);
  if (at == std::string::npos || at + 1 == bytes.size()) return;
  const std::size_t line =
      1 + static_cast<std::size_t>(std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(at), '\r'));
  report.Problem(OnLine(line), "a byte 1Ah ends the file here for the game; the " +
                                   std::to_string(bytes.size() - at - 1) + " bytes after it are never read");
}

void CheckCount(const CountReading& count, std::size_t word_lines, CheckReport& report) {
  if (!count.problem.empty()) {
    report.Problem(OnLine(1), count.problem);
    return;
  }
  // The number is used only once the count is known to be readable. A count of 3 over one word
  // line is a problem, as the game would refuse the file; a count of 1 over two lines just leaves
  // one of them unread and is a warning.
  const auto expected = static_cast<std::size_t>(count.count);
  if (expected > word_lines)
    report.Problem(OnLine(1), "the first line gives " + WordsCounted(expected) + ", but only " +
                                  std::to_string(word_lines) +
                                  (word_lines == 1 ? " word line follows" : " word lines follow"));
  else if (expected < word_lines) {
    const std::size_t unread = word_lines - expected;
    report.Warning(OnLine(1), "the first line gives " + WordsCounted(expected) + "; " +
                                  (unread == 1 ? "the line after them is never read, and the game drops it"
                                               : "the " + std::to_string(unread) +
                                                     " lines after them are never read, and the game drops them") +
                                  " when it saves the list");
  }
}

void CheckWords(const std::vector<std::string>& word_lines, std::size_t count, CheckReport& report) {
  // The lesser of the two bounds the loop, because the count may promise more lines than there
  // are. Index 0 is the line after the count, so a finding about it says :2.
  for (std::size_t k = 0; k < std::min(count, word_lines.size()); ++k) {
    const std::string word = UnpackText(word_lines[k]);
    const std::string where = OnLine(kFirstWordLine + k);
    // A word gets one finding at most: whether it can be completed is asked only when nothing else
    // is wrong with it.
    if (const std::string problem = WhyNotAWord(word); !problem.empty())
      report.Problem(where, QuotedStart(word) + ": " + problem);
    else if (!CanBeCompleted(word))
      report.Warning(where, Quoted(word) + " holds characters other than A-Z, so its round can never be won");
  }
}

}  // namespace

// Reads the file twice: through the devices, as a count and word lines, and then as raw bytes,
// because the line reader stops at a 1Ah and cannot tell what follows it. The checks start after
// both reads, so a read failure gives a single message and no summary.
int CheckWordList(const std::filesystem::path& word_file, std::ostream& out, std::ostream& err) {
  const WordFilePath path(word_file);
  CheckReport report(word_file.string(), err);
  FileOnlyDevices devices(path.folder);
  CountReading count;
  std::vector<std::string> word_lines;
  std::string bytes;
  try {
    devices.OpenFile(path.name, kWordListChannel, FileMode::kInput);
    if (devices.AtEndOfFile(kWordListChannel)) {
      report.Problem("", "the file is empty");
      return 1;
    }
    // The count has to be taken first, since the loop after it treats the remaining lines as
    // words.
    count = ParseWordCount(devices.ReadTextField(kWordListChannel));
    while (!devices.AtEndOfFile(kWordListChannel)) word_lines.push_back(devices.ReadLine(kWordListChannel));
    devices.CloseAllFiles();
    bytes = ReadInputFile(path.folder, path.name);
  } catch (const RuntimeError& failure) {
    WriteToolLine(err, "gibbetry-words: " + failure.Detail());
    return 1;
  }
  CheckCount(count, word_lines.size(), report);
  // With no usable count every line is looked at.
  CheckWords(word_lines, count.problem.empty() ? static_cast<std::size_t>(count.count) : word_lines.size(), report);
  CheckFileEndByte(bytes, report);
  // The lesser of count and lines is the number of words present: 3 promised and one line found
  // gives 1.
  WriteToolLine(out, word_file.string() + ": " +
                         WordsCounted(std::min(static_cast<std::size_t>(count.count), word_lines.size())) + ", " +
                         std::to_string(report.Problems()) + " problem(s), " + std::to_string(report.Warnings()) +
                         " warning(s)");
  // Warnings alone leave the status at 0.
  return report.Problems() == 0 ? 0 : 1;
}

}  // namespace gibbetry
