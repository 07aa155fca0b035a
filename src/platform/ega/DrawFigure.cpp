// SPDX-License-Identifier: GPL-2.0-or-later
#include <cctype>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/RuntimeError.h"
#include "platform/ega/Drawing.h"
#include "platform/ega/DrawingArguments.h"

namespace gibbetry::ega {

namespace {

struct Step {
  int dx = 0;
  int dy = 0;
};

// The one-letter moves and the direction of one pixel of each.
std::optional<Step> StepOf(char command) {
  switch (command) {
    case 'U': return Step{0, -1};
    case 'D': return Step{0, 1};
    case 'L': return Step{-1, 0};
    case 'R': return Step{1, 0};
    case 'E': return Step{1, -1};
    case 'F': return Step{1, 1};
    case 'G': return Step{-1, 1};
    case 'H': return Step{-1, -1};
    default: return std::nullopt;
  }
}

// Reads a drawing string command by command. Blanks are skipped wherever they stand, even
// between the digits of a number.
class DrawingStringReader {
 public:
  // Holds only a view, so the text must outlive the reader.
  explicit DrawingStringReader(std::string_view text) : text_(text) {}

  // Skipping first makes trailing blanks count as the end rather than as one more command.
  bool AtEnd() {
    SkipBlanks();
    return position_ == text_.size();
  }

  // Needs AtEnd() to have just returned false, because it reads a character without checking for
  // one. Lower case is accepted, and the start is remembered for Fail().
  char Command() {
    SkipBlanks();
    command_start_ = position_;
    return static_cast<char>(std::toupper(static_cast<unsigned char>(text_[position_++])));
  }

  // A sign, if one stands next: +1, -1, or nothing.
  std::optional<int> Sign() {
    SkipBlanks();
    if (position_ == text_.size() || (text_[position_] != '+' && text_[position_] != '-')) return std::nullopt;
    return text_[position_++] == '-' ? -1 : 1;
  }

  // Nothing is consumed but blanks when no digit stands next, so the caller can fall back on a
  // default. "1 2" reads as 12.
  std::optional<long long> OptionalNumber() {
    SkipBlanks();
    if (position_ == text_.size() || !IsDigit(text_[position_])) return std::nullopt;
    long long value = 0;
    while (position_ < text_.size() && (IsDigit(text_[position_]) || text_[position_] == ' ')) {
      if (text_[position_] != ' ') value = value * 10 + (text_[position_] - '0');
      // Checked after each digit, so a long run of digits fails before the value can overflow.
      if (value > kMaxCoordinate) Fail("has a number above 32767");
      ++position_;
    }
    return value;
  }

  // Takes no sign; a caller that allows one has to call Sign() first.
  long long Number() {
    const std::optional<long long> value = OptionalNumber();
    if (!value) Fail("lacks a number");
    return *value;
  }

  void Expect(char separator) {
    SkipBlanks();
    if (position_ == text_.size() || text_[position_] != separator) Fail(std::string("lacks a '") + separator + "'");
    ++position_;
  }

  // Names the place by the command's first character, counted from 1, not by where reading
  // stopped.
  [[noreturn]] void Fail(const std::string& what) const {
    throw RuntimeError(error::kIllegalFunctionCall, "the drawing string \"" + std::string(text_) + "\" " + what +
                                                        " in the command at character " +
                                                        std::to_string(command_start_ + 1));
  }

 private:
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
  void SkipBlanks() {
    while (position_ < text_.size() && text_[position_] == ' ') ++position_;
  }

  std::string_view text_;
  std::size_t position_ = 0;
  std::size_t command_start_ = 0;
};

struct Point {
  long long x = 0;
  long long y = 0;
};

// M x,y: absolute, or relative to the pen when x carries a sign.
Point ReadMoveTarget(DrawingStringReader& reader, const Pen& pen) {
  const std::optional<int> x_sign = reader.Sign();
  const long long x = reader.Number();
  reader.Expect(',');
  const int y_sign = reader.Sign().value_or(1);
  const long long y = y_sign * reader.Number();
  if (x_sign) return {pen.x + *x_sign * x, pen.y + y};
  return {x, y};
}

// U D L R E F G H with an optional count of pixels, 1 if none is given.
Point ReadStepTarget(DrawingStringReader& reader, const Pen& pen, char command) {
  const std::optional<Step> step = StepOf(command);
  if (!step) reader.Fail(std::string("has the unknown command '") + command + "'");
  const long long count = reader.OptionalNumber().value_or(1);
  return {pen.x + step->dx * count, pen.y + step->dy * count};
}

}  // namespace

// Reads and carries out one command at a time, so a mistake further on is found only after the
// earlier commands have drawn.
void DrawFigure(Framebuffer& fb, Pen& pen, std::string_view commands) {
  DrawingStringReader reader(commands);
  bool blank_move = false;
  while (!reader.AtEnd()) {
    const char command = reader.Command();
    if (command == 'B') {
      // Holds until the next move, even across a colour change: in "BC4R10R5" the first move is
      // blank and the second draws.
      blank_move = true;
      continue;
    }
    if (command == 'C') {
      pen.colour = CheckedColour(reader.Number());
      continue;
    }
    const Point target = command == 'M' ? ReadMoveTarget(reader, pen) : ReadStepTarget(reader, pen, command);
    // Both coordinates are checked before the pen changes, so a refused move leaves it where it
    // was.
    const int x = CheckedCoordinate(target.x);
    const int y = CheckedCoordinate(target.y);
    if (blank_move) {
      pen.x = x;
      pen.y = y;
    } else {
      // DrawLine moves the pen to the target itself, so only the blank branch sets the position.
      DrawLine(fb, pen, pen.x, pen.y, x, y, pen.colour);
    }
    blank_move = false;
  }
}

}  // namespace gibbetry::ega
