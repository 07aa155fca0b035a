// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <string_view>
#include <vector>

namespace gibbetry {

// The settings that stay in force from one music string to the next until a restart.
struct MusicSettings {
  int tempo = 120;  // quarter notes per minute
  int octave = 4;   // 0-6
  int length = 4;   // a note lasts 1/length
  bool background = false;
  friend bool operator==(const MusicSettings&, const MusicSettings&) = default;
};

struct ParsedNote {
  double frequency_hz = 0;
  double length_s = 0;    // until the next note may start
  double sounding_s = 0;  // the first 7/8 of the length
};

// Parses a music string, updating the settings as it goes: MB and MF (background or not),
// T n (tempo 32-255), O n (octave 0-6), L n (length 1-64), and notes A to G in either case, each
// optionally followed by + or # (sharp) or - (flat) and then by its own length n. Blanks are
// ignored everywhere. Throws RuntimeError 5 for a malformed
// string or a value out of range.
std::vector<ParsedNote> ParseMusic(std::string_view music, MusicSettings& settings);

}  // namespace gibbetry
