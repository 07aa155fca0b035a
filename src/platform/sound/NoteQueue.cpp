// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sound/NoteQueue.h"

#include <algorithm>

namespace gibbetry {

// Lays notes end to end by keeping each one's start and end. The ends run in order, so Advance can
// stop at the first unfinished note.
void NoteQueue::Advance(double now_s) {
  while (!pending_.empty() && pending_.front().end_s <= now_s) pending_.pop_front();
}

double NoteQueue::OldestEnd() const { return pending_.front().end_s; }

double NoteQueue::LastEnd(double now_s) const {
  // A last note that ended at 3 but is still queued gives 5 when now is 5.
  return pending_.empty() ? now_s : std::max(pending_.back().end_s, now_s);
}

ScheduledNote NoteQueue::Enqueue(double now_s, double frequency_hz, double length_s, double sounding_s) {
  const double start_s = LastEnd(now_s);
  pending_.push_back(Entry{start_s, start_s + length_s});
  return ScheduledNote{start_s, frequency_hz, sounding_s};
}

}  // namespace gibbetry
