// SPDX-License-Identifier: GPL-2.0-or-later
// The music-string parser: any text is a list of notes or error 5, the notes are ones a speaker
// can sound, and the settings that carry over to the next string stay within their ranges.
#include <cmath>

#include "FuzzTargets.h"
#include "platform/RuntimeError.h"
#include "platform/sound/Music.h"

namespace gibbetry::fuzz {

namespace {

bool SettingsInRange(const MusicSettings& settings) {
  return settings.tempo >= 32 && settings.tempo <= 255 && settings.octave >= 0 && settings.octave <= 6 &&
         settings.length >= 1 && settings.length <= 64;
}

}  // namespace

void FuzzMusic(std::string_view input) {
  MusicSettings settings;
  try {
    for (const ParsedNote& note : ParseMusic(input, settings)) {
      FuzzCheck(std::isfinite(note.frequency_hz) && note.frequency_hz > 0 && note.frequency_hz < 20000,
                "a note's frequency is an audible number");
      FuzzCheck(std::isfinite(note.length_s) && note.length_s > 0 && note.length_s <= 8,
                "a note lasts a positive, bounded time");
      FuzzCheck(std::abs(note.sounding_s - note.length_s * 7 / 8) < 1e-9, "a note sounds for 7/8 of its length");
    }
  } catch (const RuntimeError& failure) {
    FuzzCheck(failure.Number() == error::kIllegalFunctionCall, "a bad music string is error 5");
  }
  FuzzCheck(SettingsInRange(settings), "the settings stay in range, even after an error");
}

}  // namespace gibbetry::fuzz
