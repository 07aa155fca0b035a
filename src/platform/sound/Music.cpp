// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sound/Music.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>

#include "platform/RuntimeError.h"

namespace gibbetry {

namespace {

constexpr double kOctaveZeroA_hz = 110.0;
constexpr double kSemitonesPerOctave = 12.0;
constexpr double kWholeNoteBeats = 4.0;  // a tempo counts quarter notes
constexpr double kSecondsPerMinute = 60.0;
constexpr double kSoundingPart = 7.0 / 8.0;

struct Range {
  int low;
  int high;
};
constexpr Range kTempoRange{32, 255};
constexpr Range kOctaveRange{0, 6};
constexpr Range kLengthRange{1, 64};

// Semitones from A of the same octave; C is the octave's lowest note.
std::optional<int> SemitonesFromA(char note) {
  switch (std::toupper(static_cast<unsigned char>(note))) {
    case 'C': return -9;
    case 'D': return -7;
    case 'E': return -5;
    case 'F': return -4;
    case 'G': return -2;
    case 'A': return 0;
    case 'B': return 2;
    default: return std::nullopt;
  }
}

double FrequencyAt(int octave, int semitones_from_a) {
  return kOctaveZeroA_hz * std::pow(2.0, octave) * std::pow(2.0, semitones_from_a / kSemitonesPerOctave);
}

// Walks one music string, reporting every fault with the string and the place it was found.
// Blanks are ignored wherever they stand, between a command and its number or a note and its
// sign, and inside a number too.
class MusicReader {
 public:
  MusicReader(std::string_view music, MusicSettings& settings) : music_(music), settings_(settings) {}

  std::vector<ParsedNote> ReadAll() {
    std::vector<ParsedNote> notes;
    while (SkipBlanks()) {
      const char command = static_cast<char>(std::toupper(static_cast<unsigned char>(music_[position_])));
      ++position_;
      switch (command) {
        case 'M': ReadMode(); break;
        case 'T': settings_.tempo = ReadValue("tempo", kTempoRange); break;
        case 'O': settings_.octave = ReadValue("octave", kOctaveRange); break;
        case 'L': settings_.length = ReadValue("length", kLengthRange); break;
        default: notes.push_back(ReadNote(command)); break;
      }
    }
    return notes;
  }

 private:
  // True when a command is left.
  bool SkipBlanks() {
    while (position_ < music_.size() && music_[position_] == ' ') ++position_;
    return position_ < music_.size();
  }

  // The next character that is not a blank, upper-cased, or '\0' at the string's end; the
  // position is left on it.
  char NextCharacter() {
    return SkipBlanks() ? static_cast<char>(std::toupper(static_cast<unsigned char>(music_[position_]))) : '\0';
  }

  bool DigitFollows() { return std::isdigit(static_cast<unsigned char>(NextCharacter())) != 0; }

  [[noreturn]] void Fail(const std::string& what) const {
    throw RuntimeError(error::kIllegalFunctionCall, "the music string \"" + std::string(music_) + "\" " + what +
                                                        " at position " + std::to_string(position_));
  }

  void ReadMode() {
    const char mode = NextCharacter();
    if (mode != 'B' && mode != 'F') Fail("has an M that is neither MB nor MF");
    settings_.background = mode == 'B';
    ++position_;
  }

  // The digits that follow; values too long for any range are cut short and then refused.
  int ReadDigits() {
    constexpr int kBeyondEveryRange = 1000;
    int value = 0;
    while (DigitFollows()) {
      value = std::min(value * 10 + (music_[position_] - '0'), kBeyondEveryRange);
      ++position_;
    }
    return value;
  }

  int CheckedValue(int value, const char* what, Range range) const {
    if (value < range.low || value > range.high)
      Fail(std::string("has the ") + what + " " + std::to_string(value) + ", outside " + std::to_string(range.low) +
           "-" + std::to_string(range.high));
    return value;
  }

  int ReadValue(const char* what, Range range) {
    if (!DigitFollows()) Fail(std::string("has no number after its ") + what + " command");
    return CheckedValue(ReadDigits(), what, range);
  }

  ParsedNote ReadNote(char letter) {
    const std::optional<int> semitones = SemitonesFromA(letter);
    if (!semitones) {
      --position_;
      Fail(std::string("has the unknown command '") + letter + "'");
    }
    const char sign = NextCharacter();
    const int shift = sign == '+' || sign == '#' ? 1 : sign == '-' ? -1 : 0;
    if (shift != 0) ++position_;
    const int length = DigitFollows() ? CheckedValue(ReadDigits(), "note length", kLengthRange) : settings_.length;
    const double length_s = kWholeNoteBeats * kSecondsPerMinute / (settings_.tempo * length);
    return ParsedNote{FrequencyAt(settings_.octave, *semitones + shift), length_s, length_s * kSoundingPart};
  }

  std::string_view music_;
  MusicSettings& settings_;
  std::size_t position_ = 0;
};

}  // namespace

std::vector<ParsedNote> ParseMusic(std::string_view music, MusicSettings& settings) {
  return MusicReader(music, settings).ReadAll();
}

}  // namespace gibbetry
