// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "state/HighScoreTable.h"
#include "platform/ConsoleServices.h"
#include "platform/DeviceServices.h"

namespace gibbetry {

// The unpacked words: entry k (1 to wordCount) is held at index k - 1.
using WordList = std::vector<std::string>;

// The taunt lines: entry 0 exists and stays empty, entries 1 to count hold the lines.
struct TauntList {
  std::int16_t count = 0;
  std::vector<std::string> entries;
};

// One flag per letter A to Z (index 0 is A): guessed in this round.
using PickedLetters = std::array<bool, 26>;

// Values that live for the whole run; all empty or zero at start and at a restart.
struct GameState {
  WordList words;
  std::int16_t wordCount = 0;
  // The word lines this game last wrote to the word list file, the words packed: a change made
  // to the file as it was left neither unpacks nor packs again the words it keeps.
  std::vector<std::string> wordLines;
  std::int16_t rememberedCount = 0;
  TauntList taunts;
  std::string playerName;
  std::string playerFirstName;
  std::int16_t score = 0;
};

// The round in progress; StartRound gives every field its starting value.
struct RoundState {
  std::string secretWord;
  std::int16_t wordLength = 0;
  std::string revealed;
  std::string remainingLetters;
  PickedLetters picked{};
  std::int16_t wrongCount = 0;
  std::int16_t correctCount = 0;
  bool roundOver = false;
  std::string lastKey;
  std::int16_t letterIndex = 0;
  std::int16_t cheatPresses = 0;
  bool programmerMode = false;
};

// Everything one run of the game works on: its state and the two services of the machine.
// A restart builds a new Game, so nothing of the previous run survives.
struct Game {
  Game(ConsoleServices& console_services, DeviceServices& device_services)
      : console(console_services), devices(device_services) {}
  ConsoleServices& console;
  DeviceServices& devices;
  GameState state;
  RoundState round;
  HighScoreTable highScores;
};

}  // namespace gibbetry
