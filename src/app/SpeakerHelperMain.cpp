// SPDX-License-Identifier: GPL-2.0-or-later
// gibbetry-speaker: the terminal game's speaker. The game starts it for its notes, which come
// on standard input, and gives it how long to stay in seconds; it is of no use by itself.
#include <unistd.h>

#include <cstdlib>

#include "platform/speaker/SpeakerHelper.h"
#include "platform/speaker/SpeakerMessage.h"

int main(int argc, char** argv) {
  const double given_s = argc > 1 ? std::strtod(argv[1], nullptr) : 0;
  return gibbetry::ServeSpeakerMessages(STDIN_FILENO, given_s > 0 ? given_s : gibbetry::kSpeakerHelperStay_s);
}
