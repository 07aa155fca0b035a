// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

namespace gibbetry {

// The body of the speaker helper program: loads SDL2 and starts its audio at once, plays the
// notes that come on `socket` through it, and returns its exit status when the game closes the
// socket, when `stay_s` has passed since its start and since the end of its last note (and
// kSpeakerHelperGrace_s after), or at once with kSpeakerHelperFoundNoSound when there is no
// sound, once it has said so on stderr.
int ServeSpeakerMessages(int socket, double stay_s);

}  // namespace gibbetry
