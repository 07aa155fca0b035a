// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cmath>
#include <string_view>

namespace gibbetry::testing_support {

// The pitch of a note of the music strings: octave n has its A at 110 x 2^n Hz, and C, the
// first note of the octave, lies nine equal-tempered semitones below that A.
inline double Pitch(char note, int octave) {
  constexpr std::string_view kNotes = "C D EF G A B";
  const auto semitone = static_cast<double>(kNotes.find(note));
  return 110.0 * std::pow(2.0, octave) * std::pow(2.0, (semitone - 9) / 12);
}

}  // namespace gibbetry::testing_support
