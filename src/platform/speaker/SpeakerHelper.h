// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

namespace gibbetry {

// The body of the speaker helper program: plays the notes that come on `socket` through SDL
// audio, and returns its exit status when the game closes the socket, when the last note and
// the speaker's tail are over (and kSpeakerHelperGrace_s after), or at once with
// kSpeakerHelperFoundNoSound when there is no sound, once it has said so on stderr.
int ServeSpeakerMessages(int socket);

}  // namespace gibbetry
