// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace gibbetry {

// The letter cells of row 20 fit words of up to 38 characters (columns 2 to 76).
inline constexpr std::size_t kLongestWord = 38;

// Why the text cannot be a word of the list (empty, too long for the screen, or not storable
// in the file), in a few words for the player; empty when it can. `storable` says that it is
// known to be storable (UnpackInPlace's answer), when only its length is looked at.
std::string WhyNotAWord(const std::string& word, bool storable = false);

// The text in double quotes, as messages show a word.
std::string Quoted(std::string_view text);
// The same for a text of any length, cut short after its first 40 characters: a line of a broken
// file may be the whole file.
std::string QuotedStart(std::string_view text);

// "1 word", "2 words": a count with its noun, for messages.
std::string WordsCounted(std::size_t count);

// True when the word holds only the letters A to Z, the only characters a player can guess.
bool CanBeCompleted(std::string_view word);

}  // namespace gibbetry
