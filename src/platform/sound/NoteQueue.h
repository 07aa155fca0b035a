// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstddef>
#include <deque>

namespace gibbetry {

// A note placed on the clock of the front end that plays it.
struct ScheduledNote {
  double start_s = 0;
  double frequency_hz = 0;
  double sounding_s = 0;
  friend bool operator==(const ScheduledNote&, const ScheduledNote&) = default;
};

// The speaker's queue of notes: each starts when the one before it has ended (or now, when the
// speaker is idle). It holds at most kCapacity notes that have not yet ended.
class NoteQueue {
 public:
  static constexpr std::size_t kCapacity = 32;

  // Forgets the notes that have ended by `now_s`.
  void Advance(double now_s);
  bool Full() const { return pending_.size() >= kCapacity; }
  // When the oldest queued note ends (the moment room is made); only valid when not empty.
  double OldestEnd() const;
  // When the last queued note ends, or `now_s` when the queue is empty.
  double LastEnd(double now_s) const;
  // Places a note after the last one; the caller has made room first.
  ScheduledNote Enqueue(double now_s, double frequency_hz, double length_s, double sounding_s);
  void Clear() { pending_.clear(); }
  bool Empty() const { return pending_.empty(); }

 private:
  struct Entry {
    double start_s;
    double end_s;
  };
  std::deque<Entry> pending_;
};

}  // namespace gibbetry
