// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/files/TextReader.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace gibbetry {

namespace {
// Splits text held in memory into lines and fields with one position that only moves forward. The
// reads look ahead through Peek, which gives nothing at the end of the bytes or at 1Ah, so the
// position passes neither. Each field read stops on its delimiter and leaves that to
// ConsumeSeparator, so that the next read starts at the next field.
constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';
constexpr char kEndOfFile = '\x1A';
constexpr char kQuote = '"';
constexpr char kComma = ',';

bool IsBlank(char byte) { return byte == ' ' || byte == '\t'; }
}  // namespace

std::optional<char> TextReader::Peek() const {
  if (position_ >= bytes_.size() || bytes_[position_] == kEndOfFile) return std::nullopt;
  return bytes_[position_];
}

bool TextReader::AtEnd() const { return !Peek(); }

bool TextReader::AtLineEnd() const {
  const std::optional<char> next = Peek();
  return !next || *next == kCarriageReturn;
}

void TextReader::SkipBlanks() {
  while (Peek() && IsBlank(*Peek())) ++position_;
}

void TextReader::ConsumeLineEnd() {
  // An empty Peek compares unequal to any character, so nothing is consumed at the end of the
  // file.
  if (Peek() != kCarriageReturn) return;
  ++position_;
  if (Peek() == kLineFeed) ++position_;
}

void TextReader::ConsumeSeparator() {
  SkipBlanks();
  // Only one separator goes: after "5," and a CR, the next read gives an empty field and takes the
  // line end.
  if (Peek() == kComma) {
    ++position_;
  } else {
    ConsumeLineEnd();
  }
}

std::size_t TextReader::LineEnd() const {
  std::size_t end = position_;
  while (end < bytes_.size() && bytes_[end] != kCarriageReturn && bytes_[end] != kEndOfFile) ++end;
  return end;
}

std::string TextReader::ReadLine() {
  const std::size_t end = LineEnd();
  std::string line = bytes_.substr(position_, end - position_);
  position_ = end;
  ConsumeLineEnd();
  return line;
}

void TextReader::ReadLines(std::size_t most, std::vector<std::string>& lines) {
  // The strings are made first, as many at once as can be lines (each line takes a byte at
  // least), and filled after: a string appended one at a time would be owned here while the
  // vector's call that makes it runs, and in the web page every such call is a round trip into
  // JavaScript.
  constexpr std::size_t kLinesMadeAtOnce = 1 << 15;
  const std::size_t first = lines.size();
  std::size_t filled = first;
  while (filled - first < most && !AtEnd()) {
    if (filled == lines.size())
      lines.resize(filled + std::min({most - (filled - first), bytes_.size() - position_, kLinesMadeAtOnce}));
    const std::size_t end = LineEnd();
    lines[filled++].assign(bytes_, position_, end - position_);
    position_ = end;
    ConsumeLineEnd();
  }
  lines.resize(filled);
}

std::string TextReader::ReadTextField() {
  SkipBlanks();
  std::string field;
  // Inside quotes commas and blanks are kept, so "A,B" is one field; a missing closing quote ends
  // it at the line end.
  if (Peek() == kQuote) {
    ++position_;
    while (!AtLineEnd() && Peek() != kQuote) field += bytes_[position_++];
    if (Peek() == kQuote) ++position_;
    // Whatever stands between the closing quote and the separator is not part of the field.
    while (!AtLineEnd() && Peek() != kComma) ++position_;
  } else {
    while (!AtLineEnd() && Peek() != kComma) field += bytes_[position_++];
    while (!field.empty() && IsBlank(field.back())) field.pop_back();
  }
  ConsumeSeparator();
  return field;
}

std::string TextReader::ReadNumberField() {
  SkipBlanks();
  std::string field;
  while (!AtLineEnd() && Peek() != kComma && !IsBlank(*Peek())) field += bytes_[position_++];
  ConsumeSeparator();
  return field;
}

std::optional<std::int16_t> NumberFieldValue(std::string_view field) {
  std::size_t i = 0;
  while (i < field.size() && IsBlank(field[i])) ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
  // Digits beyond this cannot bring the value back into range.
  constexpr long kBeyondRange = 100000;
  long magnitude = 0;
  // The cap keeps long digit runs from overflowing: 999999 becomes 100000 and stays there.
  for (; i < field.size() && std::isdigit(static_cast<unsigned char>(field[i])); ++i)
    magnitude = std::min(magnitude * 10 + (field[i] - '0'), kBeyondRange);
  // The sign is applied before the range test, so -32768 fits while 32768 does not.
  const long value = negative ? -magnitude : magnitude;
  if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
    return std::nullopt;
  return static_cast<std::int16_t>(value);
}

}  // namespace gibbetry
