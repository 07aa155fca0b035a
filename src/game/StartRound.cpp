// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/StartRound.h"

#include "state/RandomChoice.h"
#include "platform/RuntimeError.h"
#include "presentation/GameScreen.h"

namespace gibbetry {

namespace {

constexpr const char* kFullAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The entry of the word list this round plays: the last one right after the list has
// changed (a word added or deleted), otherwise one at random.
int ChooseEntry(Game& game) {
  GameState& state = game.state;
  if (state.rememberedCount != state.wordCount) {
    state.rememberedCount = state.wordCount;
    return state.wordCount;
  }
  return RandomEntry(game.console, state.wordCount);
}

}  // namespace

void StartRound(Game& game) {
  RoundState& round = game.round;
  round.cheatPresses = 0;
  round.programmerMode = false;
  round.wrongCount = 0;
  round.correctCount = 0;
  round.roundOver = false;
  round.remainingLetters = kFullAlphabet;

  // A list without words cannot give a round; it is a failure, never a read past the list.
  const GameState& state = game.state;
  if (state.wordCount < 1 || static_cast<std::size_t>(state.wordCount) > state.words.size())
    game.devices.RaiseError(error::kIllegalFunctionCall, "the word list holds no word to play", {});
  round.secretWord = state.words[static_cast<std::size_t>(ChooseEntry(game) - 1)];

  round.revealed.assign(round.secretWord.size(), ' ');
  round.wordLength = static_cast<std::int16_t>(round.secretWord.size());
  round.picked.fill(false);
  round.lastKey.clear();
  round.letterIndex = 0;

  DrawGameScreen(game);
  RefreshStatus(game);
}

}  // namespace gibbetry
