// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/sound/NoteQueue.h"
#include "platform/speaker/Speaker.h"
#include "platform/speaker/SpeakerMessage.h"

namespace gibbetry {

// The PC speaker played by a helper process (gibbetry-speaker), so that the sound library and
// the many libraries under it are loaded there and never in the game: a terminal game stays
// its size after a tune. The helper is started with the speaker (unless it is muted), or else
// for the first note, and loads the sound library at once; it takes the notes through a socket
// and ends `stay_s` after its start or after the last note has ended, whichever is later, so
// that a tune that comes meanwhile finds it ready; the next note after that starts another.
// When the helper cannot be started, or finds no sound, the player is told once at a note (the
// helper says its own "no sound" line) and the speaker stays silent.
class HelperSpeaker final : public Speaker {
 public:
  // `helper` is the helper program's path; `now_s` the clock of the notes' start times.
  HelperSpeaker(std::string helper, std::function<double()> now_s, bool muted, double stay_s = kSpeakerHelperStay_s);
  ~HelperSpeaker() override;
  HelperSpeaker(const HelperSpeaker&) = delete;
  HelperSpeaker& operator=(const HelperSpeaker&) = delete;

  void Play(const ScheduledNote& note) override;
  void Silence() override;
  void SetMuted(bool muted) override;
  bool Muted() const override { return muted_; }
  // The process id of the helper playing now, or 0.
  pid_t HelperId() const { return helper_; }

 private:
  // A helper that is still counted on at `now_s`; one that is past it is let go.
  bool Running(double now_s);
  // Quietly: a failure is left for the next note to meet and tell.
  bool Start(double now_s, bool quietly = false);
  // False when the helper has gone (and has been reaped).
  bool Send(SpeakerMessage::Kind kind, const ScheduledNote& note = {});
  void LetGo();
  // Reaps the helpers let go; at the end of the game (`wait`) waits for them, and says nothing
  // of how they ended.
  void Reap(bool wait);
  // What a helper's end says: one that found no sound or failed ends the speaker's sound.
  void Ended(int status);

  std::string helper_path_;
  std::function<double()> now_s_;
  bool muted_;
  double stay_s_;
  bool gave_up_ = false;
  int socket_ = -1;
  pid_t helper_ = 0;
  // The moment on `now_s_`'s clock until which the helper stays.
  double needed_until_s_ = 0;
  std::vector<pid_t> let_go_;
};

// The speaker helper of the running program: beside it, or where the install layout puts it.
std::string SpeakerHelperPath();

}  // namespace gibbetry
