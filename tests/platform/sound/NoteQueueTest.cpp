// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "platform/sound/Music.h"
#include "platform/sound/NoteQueue.h"

namespace gibbetry {
namespace {

// Plays a string into the queue at `now_s` as the machine does, without ever waiting.
std::vector<ScheduledNote> Play(NoteQueue& queue, const char* music, MusicSettings& settings, double now_s) {
  std::vector<ScheduledNote> placed;
  queue.Advance(now_s);
  // ParseMusic updates settings in place, so a tempo, octave or length set by one string still
  // holds for the next call given the same settings.
  for (const ParsedNote& note : ParseMusic(music, settings))
    placed.push_back(queue.Enqueue(now_s, note.frequency_hz, note.length_s, note.sounding_s));
  return placed;
}

TEST(NoteQueueTest, TwoStringsInARowSoundOneAfterTheOther) {
  NoteQueue queue;
  MusicSettings settings;
  const std::vector<ScheduledNote> wrong = Play(queue, "MB O0 T255 L2 B", settings, 0);
  // This string names no tempo and keeps T255 from the one before. It arrives at 0.1 s, while the
  // first note lasts until 240 / 510, about 0.47 s.
  const std::vector<ScheduledNote> right = Play(queue, "MB O3 L8 B", settings, 0.1);
  ASSERT_EQ(wrong.size(), 1u);
  ASSERT_EQ(right.size(), 1u);
  EXPECT_DOUBLE_EQ(wrong[0].start_s, 0);
  EXPECT_DOUBLE_EQ(right[0].start_s, 240.0 / (255 * 2)) << "waits for the first note's whole length";
  EXPECT_DOUBLE_EQ(right[0].sounding_s, 240.0 / (255 * 8) * 7 / 8);
  EXPECT_DOUBLE_EQ(queue.LastEnd(0.1), 240.0 / (255 * 2) + 240.0 / (255 * 8));
}

TEST(NoteQueueTest, AnIdleSpeakerStartsANoteAtOnce) {
  NoteQueue queue;
  // With nothing queued, the last end is the time passed in.
  EXPECT_DOUBLE_EQ(queue.LastEnd(3), 3);
  queue.Enqueue(0, 440, 0.5, 0.4375);
  queue.Advance(0.5);
  EXPECT_TRUE(queue.Empty()) << "a note has ended at the end of its length";
  // The start is the later of now and the last end: 10, not 0.5.
  const ScheduledNote later = queue.Enqueue(10, 440, 0.5, 0.4375);
  EXPECT_DOUBLE_EQ(later.start_s, 10);
  EXPECT_DOUBLE_EQ(later.frequency_hz, 440);
}

TEST(NoteQueueTest, HoldsThirtyTwoNotesAndTheNextWaitsForTheOldestToEnd) {
  NoteQueue queue;
  for (int i = 0; i < 32; ++i) {
    EXPECT_FALSE(queue.Full()) << "note " << i;
    // All are queued at time 0, so note i starts at i x 0.25 s.
    queue.Enqueue(0, 440, 0.25, 0.2);
  }
  EXPECT_TRUE(queue.Full());
  EXPECT_DOUBLE_EQ(queue.OldestEnd(), 0.25);
  // A note holds its place for its whole length, 0.25 s, not just the 0.2 s it sounds.
  queue.Advance(0.2);
  EXPECT_TRUE(queue.Full()) << "the first note is still sounding";
  queue.Advance(queue.OldestEnd());
  EXPECT_FALSE(queue.Full());
  // Freeing one place moves no other note: the new one follows the 32nd, at 8 s.
  EXPECT_DOUBLE_EQ(queue.Enqueue(0.25, 440, 0.25, 0.2).start_s, 32 * 0.25);
}

TEST(NoteQueueTest, ClearForgetsEveryNote) {
  NoteQueue queue;
  queue.Enqueue(0, 440, 1, 0.875);
  queue.Clear();
  EXPECT_TRUE(queue.Empty());
  // Had the cleared note still counted, this one would start at 1.
  EXPECT_DOUBLE_EQ(queue.Enqueue(0.5, 440, 1, 0.875).start_s, 0.5);
}

}  // namespace
}  // namespace gibbetry
