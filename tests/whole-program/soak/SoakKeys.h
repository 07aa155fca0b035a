// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace gibbetry::testing_support {

// Keys typed ahead pile up in the keyboard queue whenever one key sets off several pauses (a won
// round's announcements), and F1 overtakes them: its table then takes a key meant for later, and
// the play-again question may see any letter that follows. So no key of the soak is an N, which
// would end the game there: the player is BOB, no word holds an N, and no answer is "N".
inline constexpr const char* kSoakPlayer = "BOB";
// The words that the soak adds and deletes in programmer mode, besides those it starts with.
const std::vector<std::string>& SoakWordPool();
const std::vector<std::string>& SoakStartingWords();

// A key script of random actions of a player: guesses (in either case, again and again), F1 and
// a key, F12 twice, the programmer-mode keys with their answers (Ins and Del with a word and a
// yes or a no, PgDn and a key, PgUp and a key that prints), waits that let pauses run out, and
// now and then Esc with the play-again answer Y and the title's keys.
std::string SoakKeyScript(std::uint32_t seed, int actions);

}  // namespace gibbetry::testing_support
