// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gibbetry {

// Reads the lines and fields of a text file held whole in memory, by the game's file rules:
// a line ends at CR (an LF right after it belongs to the line end), a byte 1Ah ends the file,
// and every other byte (NUL and a bare LF included) is data. Reading at the end is the caller's
// error to report: every read here expects AtEnd() to be false.
class TextReader {
 public:
  explicit TextReader(std::string bytes) : bytes_(std::move(bytes)) {}

  // Nothing is left, or the next byte is 1Ah.
  bool AtEnd() const;
  // The bytes up to the next CR or the end of the file; the line end is consumed.
  std::string ReadLine();
  // Appends the next lines, as ReadLine reads them, `most` at most: fewer where the file ends.
  void ReadLines(std::size_t most, std::vector<std::string>& lines);
  // Skips blanks; a quoted field runs to its closing quote, any other ends at a comma or the line
  // end and loses its trailing blanks; then blanks and one comma or line end are consumed.
  std::string ReadTextField();
  // As a text field, but ending also at a blank and never quoted: the field's text as it stands.
  std::string ReadNumberField();

 private:
  std::optional<char> Peek() const;
  // Where the line at the position ends: its CR, a byte 1Ah, or the end of the bytes.
  std::size_t LineEnd() const;
  bool AtLineEnd() const;
  void SkipBlanks();
  // Takes one CR and the LF right after it.
  void ConsumeLineEnd();
  // After a field: blanks, then one comma or line end.
  void ConsumeSeparator();

  std::string bytes_;
  std::size_t position_ = 0;
};

// The value of a number field: blanks, an optional sign, then the longest run of digits; a field
// with no digits there is 0. Empty when the value does not fit 16 bits.
std::optional<std::int16_t> NumberFieldValue(std::string_view field);

}  // namespace gibbetry
