// SPDX-License-Identifier: GPL-2.0-or-later
#include "SoakChecks.h"

#include <malloc.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "SoakKeys.h"
#include "platform/files/FileNames.h"
#include "codec/StorableText.h"
#include "codec/TextCodec.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own count of the heap (its allocator keeps malloc's statistics empty); GCC
// ships no header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace gibbetry::testing_support {

namespace {

// Checks the game's files from outside and gives the first problem found as a sentence, or an
// empty string. ProblemsWithTheFiles checks the word list, then the high scores, then looks for
// stray names, and stops at the first finding. Both file checks read the whole file through
// Contents, cut it with SplitLines and unpack its fields with UnpackText. HeapInUseBytes stands
// apart and reads the allocator's own figure.
constexpr const char* kWordListName = "GIBBETRY.WDS";
constexpr const char* kHighScoreName = "GIBBETRY.HI";
constexpr std::size_t kHighScoreLines = 20;

// A file that cannot be opened comes back as an empty string, so a missing word list is reported
// as an empty one. Binary mode keeps the CR LF pairs as they are on disk.
std::string Contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A name as the title takes one: upper case, trimmed, not empty, of 30 characters at most, and
// a text that the file holds exactly. Keys typed ahead may give the player any such name.
bool IsPlayerName(const std::string& name) {
  constexpr std::size_t kLongestName = 30;
  // The test for an empty name must come first, because front() and back() are undefined on an
  // empty string.
  return !name.empty() && name.size() <= kLongestName && name.front() != ' ' && name.back() != ' ' &&
         std::none_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; }) &&
         WhyNotStorable(name).empty();
}

// The lines of a file that must end every line with CR LF; a last line without one is a problem.
bool SplitLines(const std::string& bytes, std::vector<std::string>& lines) {
  std::size_t at = 0;
  // Empty input gives no lines and counts as sound, so callers test for that themselves. With
  // "A\r\nB" the line "A" is already in `lines` when the missing end of "B" makes the result
  // false.
  while (at < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", at);
    if (end == std::string::npos) return false;
    lines.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  return true;
}

std::string WordListProblems(const std::filesystem::path& folder, const std::set<std::string>& typed_lines) {
  std::vector<std::string> lines;
  if (!SplitLines(Contents(folder / kWordListName), lines)) return "the word list has a line without CR LF";
  if (lines.empty()) return "the word list is empty";
  const std::string& count = lines.front();
  // The count stands between two blanks, as in " 7 ", so three characters is the shortest form.
  if (count.size() < 3 || count.front() != ' ' || count.back() != ' ')
    return "the word list's count line is \"" + count + "\"";
  // The leading blank is cut off and stoul stops at the trailing one: " 7 " gives 7.
  const std::size_t words = std::stoul(count.substr(1));
  // The subtraction cannot wrap below zero, since an empty list has already returned above.
  if (words == 0 || words != lines.size() - 1)
    return "the word list gives " + std::to_string(words) + " words and holds " + std::to_string(lines.size() - 1);
  // Words of the soak's pool are not added here: they are acceptable only once they turn up among
  // the typed lines.
  std::set<std::string> known(SoakStartingWords().begin(), SoakStartingWords().end());
  known.insert(typed_lines.begin(), typed_lines.end());
  std::set<std::string> seen;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string word = UnpackText(lines[i]);
    if (!known.contains(word)) return "the word list holds \"" + word + "\"";
    if (!seen.insert(word).second) return "the word list holds \"" + word + "\" twice";
  }
  return {};
}

std::string HighScoreProblems(const std::filesystem::path& folder) {
  // No file is a valid state: there may be no high scores yet.
  if (!std::filesystem::exists(folder / kHighScoreName)) return {};
  std::vector<std::string> lines;
  if (!SplitLines(Contents(folder / kHighScoreName), lines)) return "the high-score file has a line without CR LF";
  if (lines.size() != kHighScoreLines) return "the high-score file has " + std::to_string(lines.size()) + " lines";
  // Stands for "no score read yet". Scores are digits only, so a real one is never negative.
  long previous = -1;
  // Names and scores alternate, ten pairs in all. The line count was checked above, so i + 1 stays
  // in range.
  for (std::size_t i = 0; i < lines.size(); i += 2) {
    const std::string name = UnpackText(lines[i]);
    const std::string score = UnpackText(lines[i + 1]);
    if (!IsPlayerName(name)) return "the high-score file holds the name \"" + name + "\"";
    // all_of is true for an empty string, hence the separate test.
    if (score.empty() || !std::all_of(score.begin(), score.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return "the high-score file holds the score \"" + score + "\"";
    const long value = std::stol(score);
    // Equal neighbours are allowed: 50, 50, 40 passes, while 40, 50 is reported at 50.
    if (previous >= 0 && value > previous) return "the high-score file is out of order at " + score;
    previous = value;
  }
  return {};
}

}  // namespace

std::string ProblemsWithTheFiles(const std::filesystem::path& folder, const std::set<std::string>& typed_lines) {
  if (std::string problem = WordListProblems(folder, typed_lines); !problem.empty()) return problem;
  if (std::string problem = HighScoreProblems(folder); !problem.empty()) return problem;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // Each of the two files may have its own lock file beside it, under the name LockNameFor
    // gives. The iterator does not descend, but a subfolder's own name is reported too.
    const bool games_own = name == kWordListName || name == kHighScoreName || name == LockNameFor(kWordListName) ||
                           name == LockNameFor(kHighScoreName);
    if (!games_own) return "the folder holds " + name;
  }
  return {};
}

// Compare two readings from the same run; the figure depends on which allocator the build uses.
std::size_t HeapInUseBytes() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

}  // namespace gibbetry::testing_support
