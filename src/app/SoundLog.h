// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/sound/NoteQueue.h"

namespace gibbetry {

// The sound log of a headless run, one line a note (start, frequency, sounding time,
// tab-separated), gathered as the notes are heard in a temporary file that goes with the
// process, and written to its place when the run is over, so that a long run holds no note in
// memory and a run cut short leaves no log half-written. Where no temporary file can be made,
// the lines are kept in memory instead.
class SoundLog {
 public:
  SoundLog();
  ~SoundLog();
  SoundLog(const SoundLog&) = delete;
  SoundLog& operator=(const SoundLog&) = delete;

  void Add(const ScheduledNote& note);
  // Writes the log to `path`, replacing what was there; throws std::runtime_error naming the
  // file and the system's reason when that fails or the log could not be gathered.
  void WriteTo(const std::filesystem::path& path);

 private:
  std::FILE* gathered_;
  std::string kept_;  // the lines, when there is no temporary file
  int failure_ = 0;   // the errno of the first failure to write the temporary file
};

}  // namespace gibbetry
