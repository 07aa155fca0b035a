// SPDX-License-Identifier: GPL-2.0-or-later
#include "wordlist/WordRules.h"

#include <algorithm>

#include "codec/StorableText.h"

namespace gibbetry {

// Judges whether a text can stand in the word list, and shapes words and counts for messages. An
// empty answer means the word is accepted, so callers test it with empty().
std::string WhyNotAWord(const std::string& word, bool storable) {
  if (word.empty()) return "an empty word cannot be played";
  if (word.size() > kLongestWord)
    return "it has " + std::to_string(word.size()) + " characters; the screen shows at most " +
           std::to_string(kLongestWord);
  return storable ? std::string() : WhyNotStorable(word);
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string WordsCounted(std::size_t count) { return std::to_string(count) + (count == 1 ? " word" : " words"); }

std::string QuotedStart(std::string_view text) {
  constexpr std::size_t kShownLength = 40;
  if (text.size() <= kShownLength) return Quoted(text);
  // A text of 41 characters comes out as its first 40 and three dots.
  return Quoted(std::string(text.substr(0, kShownLength)) + "...");
}

bool CanBeCompleted(std::string_view word) {
  // An empty word gives true, as all_of does for an empty range.
  return std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

}  // namespace gibbetry
