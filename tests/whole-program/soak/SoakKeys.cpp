// SPDX-License-Identifier: GPL-2.0-or-later
#include "SoakKeys.h"

#include "HeadlessGame.h"
#include <random>
#include <string_view>

namespace gibbetry::testing_support {

namespace {

// Writes the key script of a random player. SoakKeyScript starts with the title's keys, then draws
// one action at a time by the weights in kActions and appends its keys, taking each random choice
// from one generator started with the seed. A new action needs an entry in kActions to be drawn at
// all and a case in the switch to give any keys.
enum class Action {
  kGuess,
  kLookAtTable,
  kCheat,
  kAddWord,
  kDeleteWord,
  kListWords,
  kPrintWords,
  kWait,
  kQuitAndPlayAgain
};

// How often each action comes, in parts of the whole.
struct Weighted {
  Action action;
  int weight;
};
// The weights add up to 99 and need not reach 100: the script sums them itself, so one can change
// without the others.
constexpr Weighted kActions[] = {
    {Action::kGuess, 70},     {Action::kLookAtTable, 3}, {Action::kCheat, 4},
    {Action::kAddWord, 4},    {Action::kDeleteWord, 3},  {Action::kListWords, 2},
    {Action::kPrintWords, 2}, {Action::kWait, 10},       {Action::kQuitAndPlayAgain, 1},
};

}  // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<std::string>& SoakWordPool() {
  static const std::vector<std::string> pool = {"ZEBRA", "QUARTZ", "SQUID", "JUKEBOX", "WALTZ",
                                                "MAPLE", "FJORD",  "KIWI",  "VEX",     "GALLOWS"};
  return pool;
}

const std::vector<std::string>& SoakStartingWords() {
  static const std::vector<std::string> words = {"GIBBET", "ROPE", "LETTER", "PUZZLE", "ALPHABET", "WORD", "QUIZ"};
  return words;
}

std::string SoakKeyScript(std::uint32_t seed, int actions) {
  std::mt19937 random(seed);
  int total_weight = 0;
  for (const Weighted& weighted : kActions) total_weight += weighted.weight;
  // Gives 0 to below - 1, so `below` must be at least 1.
  auto pick = [&](int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); };
  auto any_word = [&] {
    // One draw in three takes a starting word, so additions also meet words that may already be
    // listed, and deletions words that may be there to find.
    const std::vector<std::string>& from = pick(3) == 0 ? SoakStartingWords() : SoakWordPool();
    return from[static_cast<std::size_t>(pick(static_cast<int>(from.size())))];
  };
  // "maybe", "y" and an empty answer come equally often, a third each.
  auto answer = [&] { return std::string(pick(3) == 0 ? "maybe" : pick(2) == 0 ? "y" : ""); };

  std::string keys = TitleKeys(kSoakPlayer);
  for (int i = 0; i < actions; ++i) {
    int chosen = pick(total_weight);
    Action action = Action::kGuess;
    // Walks the table, taking off each weight passed. A draw of 75 is not below 70 and leaves 5,
    // is not below 3 and leaves 2, and is below 4: kCheat. The draw is less than the total, so an
    // entry is found before the table ends.
    for (const Weighted& weighted : kActions) {
      if (chosen < weighted.weight) {
        action = weighted.action;
        break;
      }
      chosen -= weighted.weight;
    }
    switch (action) {
      case Action::kGuess: {
        constexpr std::string_view kLetters = "ABCDEFGHIJKLMOPQRSTUVWXYZ";  // all but N
        const char letter = kLetters[static_cast<std::size_t>(pick(static_cast<int>(kLetters.size())))];
        // Half the guesses are lower case: 'C' - 'A' + 'a' is 'c'.
        keys += pick(2) == 0 ? static_cast<char>(letter - 'A' + 'a') : letter;
        break;
      }
      case Action::kLookAtTable: keys += "{F1}{Space}"; break;
      case Action::kCheat: keys += "{F12}{F12}"; break;
      case Action::kAddWord: keys += "{Ins}" + any_word() + "{Enter}" + answer() + "{Enter}"; break;
      case Action::kDeleteWord: keys += "{Del}" + any_word() + "{Enter}" + answer() + "{Enter}"; break;
      case Action::kListWords: keys += "{PgDn}{Space}"; break;
      case Action::kPrintWords: keys += "{PgUp}{Space}"; break;
      case Action::kWait: keys += "{wait:" + std::to_string(1 + pick(4)) + "}"; break;
      case Action::kQuitAndPlayAgain: keys += "{Esc}{Enter}y" + TitleKeys(kSoakPlayer); break;
    }
  }
  return keys;
}

}  // namespace gibbetry::testing_support
