// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/ConsoleServices.h"

namespace gibbetry {

// A screen as a front end holds it: the character of each text cell, row after row (a blank where
// the cell does not show its character, as the text dump has it), the colour number of each
// pixel, row after row, and whether a line is being typed (its cursor is shown).
struct ShownScreen {
  std::array<char, kTextColumns * kTextRows> characters{};
  const std::uint8_t* pixels = nullptr;  // 640 x 350
  bool typing = false;
};

// The kind of input the game waits for on a screen.
enum class AwaitedInput { kAnyKey, kYesNo, kLine, kGuess };

// What a helper beside the screen (a screen reader, touch keys) needs to know of the game's
// state, read from the screen with the same constants that draw it, so that the two cannot drift.
struct ScreenFacts {
  AwaitedInput input = AwaitedInput::kAnyKey;
  // Whether a round's game screen is up (its alphabet line is shown); the rest is empty or 0
  // when not.
  bool round = false;
  // The word's letters, a blank as a space.
  std::string word;
  // The alphabet line's letters not yet guessed, in order.
  std::string letters_left;
  int wrong_guesses = 0;
};

ScreenFacts ReadScreenFacts(const ShownScreen& screen);

// The facts as one JSON object, with the places that the page's helpers look at: the status row,
// the message rows, the row of the notice of a wait for a file lock, the alphabet line's row,
// first column and length, and the wrong guesses that hang the player.
std::string ScreenFactsJson(const ScreenFacts& facts);

}  // namespace gibbetry
