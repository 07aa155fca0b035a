// SPDX-License-Identifier: GPL-2.0-or-later
#include "state/TypedText.h"

namespace gibbetry {

// Brings typed text to one form, so that answers and words compare equal; NormaliseTyped trims the
// spaces first, then upper-cases what is left.
std::string UpperCaseLetters(std::string_view text) {
  std::string result(text);
  for (char& c : result)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return result;
}

std::string NormaliseTyped(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  // Empty text and text of spaces both end here.
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return UpperCaseLetters(text.substr(first, last - first + 1));
}

}  // namespace gibbetry
