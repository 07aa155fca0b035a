// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/speaker/SpeakerHelper.h"

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cmath>

#include "platform/speaker/SdlSpeaker.h"
#include "platform/speaker/SpeakerMessage.h"

namespace gibbetry {

// A single loop polls the socket and hands each message to one SdlSpeaker, with the time left as
// the poll's limit, so that an idle helper ends by itself. Notes and silences move that deadline;
// muting leaves it alone. Each return destroys the speaker, which closes its audio.
int ServeSpeakerMessages(int socket, double stay_s) {
  SdlSpeaker speaker(&SteadySeconds, false);
  speaker.Prepare();
  // The game counts on the helper until this moment, then starts another for its next note.
  double needed_until_s = SteadySeconds() + stay_s;
  for (;;) {
    const double left_s = needed_until_s + kSpeakerHelperGrace_s - SteadySeconds();
    if (left_s <= 0) return 0;
    pollfd waiting{socket, POLLIN, 0};
    // Rounded up: 0.4 ms left would otherwise become a zero timeout and spin the loop.
    const int ready = poll(&waiting, 1, static_cast<int>(std::ceil(left_s * 1000)));
    if (ready < 0 && errno != EINTR) return 0;
    if (ready <= 0) continue;
    SpeakerMessage message;
    const ssize_t got = recv(socket, &message, sizeof message, 0);
    if (got < 0 && errno == EINTR) continue;
    // The game has ended or closed its side: so does its speaker.
    if (got <= 0) return 0;
    if (static_cast<std::size_t>(got) != sizeof message) continue;
    switch (message.kind) {
      case SpeakerMessage::Kind::kPlay:
        speaker.Play(ScheduledNote{message.start_s, message.frequency_hz, message.sounding_s});
        // With a stay of 30 s, a note ending at 105 moves a deadline of 130 to 135; an
        // earlier-ending note never shortens it.
        needed_until_s = std::max(needed_until_s, message.start_s + message.sounding_s + stay_s);
        break;
      case SpeakerMessage::Kind::kSilence:
        speaker.Silence();
        needed_until_s = std::min(needed_until_s, SteadySeconds() + stay_s);
        break;
      case SpeakerMessage::Kind::kMute:
      case SpeakerMessage::Kind::kUnmute: speaker.SetMuted(message.kind == SpeakerMessage::Kind::kMute); break;
    }
    // Checked after a message because Prepare() leaves a failure for the first audible note to
    // settle.
    if (speaker.GaveUp()) return kSpeakerHelperFoundNoSound;
  }
}

}  // namespace gibbetry
