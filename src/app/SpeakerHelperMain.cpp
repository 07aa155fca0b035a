// SPDX-License-Identifier: GPL-2.0-or-later
// gibbetry-speaker: the terminal game's speaker. The game starts it for its notes, which come
// on standard input; it is of no use by itself.
#include <unistd.h>

#include "platform/speaker/SpeakerHelper.h"

int main() { return gibbetry::ServeSpeakerMessages(STDIN_FILENO); }
