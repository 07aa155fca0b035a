// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/SoundLog.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include "app/LaunchFiles.h"

namespace gibbetry {

// Gathers notes as text lines in an unnamed temporary file, or in kept_ when tmpfile gives null,
// and copies them to their place in WriteTo. Add does not report a failed write: it keeps the
// error number in failure_, drops the later notes and leaves WriteTo to throw.
SoundLog::SoundLog() : gathered_(std::tmpfile()) {}

SoundLog::~SoundLog() {
  if (gathered_) std::fclose(gathered_);
}

void SoundLog::Add(const ScheduledNote& note) {
  char line[96];
  const int length =
      std::snprintf(line, sizeof line, "%.6f\t%.3f\t%.6f\n", note.start_s, note.frequency_hz, note.sounding_s);
  if (!gathered_) {
    kept_.append(line, static_cast<std::size_t>(length));
  } else if (failure_ == 0 &&
             std::fwrite(line, 1, static_cast<std::size_t>(length), gathered_) != static_cast<std::size_t>(length)) {
    failure_ = errno;
  }
}

void SoundLog::WriteTo(const std::filesystem::path& path) {
  if (!gathered_) {
    WriteResultFile(path, kept_, false);
    return;
  }
  // Buffered lines may fail to reach the disk only at this flush. Going back to the start is also
  // what allows reading after writing.
  if (failure_ == 0 && (std::fflush(gathered_) != 0 || std::fseek(gathered_, 0, SEEK_SET) != 0)) failure_ = errno;
  // Thrown before the target is opened, so a file already there is not emptied for a log that
  // failed.
  if (failure_ != 0)
    throw std::runtime_error(PathForMessage(path) + " could not be written: " + std::strerror(failure_));
  WriteResultFile(path, false, [this](char* buffer, std::size_t size) {
    const std::size_t read = std::fread(buffer, 1, size, gathered_);
    // fread gives 0 both at the end and on an error; without this test an error would pass for the
    // end of the log.
    if (read == 0 && std::ferror(gathered_))
      throw std::runtime_error(std::string("the sound log could not be read back: ") + std::strerror(errno));
    return read;
  });
}

}  // namespace gibbetry
