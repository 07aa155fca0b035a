// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DeviceServices.h"
#include "platform/files/FileLock.h"

namespace gibbetry {

class TextReader;

// Sequential text files on numbered channels in one folder, with the game's file rules:
// a line is read up to its CR (the LF after it is skipped), byte 1Ah ends a file, numbers are
// written as a sign place, the digits and a space, lines end in CR LF. Failures throw
// RuntimeError with the game's error numbers, a detail naming file and folder, and the file name:
// 52 a channel outside 1-255 or not open, 53 a missing file, 54 reading output or writing input,
// 55 a channel in use (or a file being written opened a second time), 57 an input file over
// 16 MiB, output that would grow past that, or a device failure, 61 disk full, 62 reading past
// the end, 64 a name that is not a plain file name or stands for a folder, 70 permission
// denied, 6 a number field over 16 bits.
// An input file is read whole when it is opened.
//
// Output never half-replaces a file: it goes to a new file beside the old one, which is
// flushed to disk and put in place when the channel is closed. A failure at any point leaves
// the old file as it was. Output that would grow past what an input file may hold is refused,
// and its channel closed without a trace, so that the game never writes a file it would then
// refuse to read.
class FileChannels {
 public:
  // The files' locks are taken by `locker`.
  explicit FileChannels(std::filesystem::path folder, FileLocker locker = LockFileBeside);
  ~FileChannels();  // abandons unclosed output: the old files stay
  FileChannels(const FileChannels&) = delete;
  FileChannels& operator=(const FileChannels&) = delete;

  void Open(std::string_view name, int channel, FileMode mode);
  // Closes every channel, putting finished output in place; throws if that fails
  // (the channels are closed all the same).
  void CloseAll();
  // Closes every channel without putting output in place (restart, abandoned run).
  void AbandonAll();
  bool AnyOpen() const;

  std::string ReadLine(int channel);
  // Skips blanks; ends at a comma or the line end; then blanks and one comma or line end go.
  // A quoted text runs to its closing quote; an unquoted one loses its trailing blanks.
  std::string ReadTextField(int channel);
  // As above, ending also at a blank: an optional sign and digits, 0 when there are no digits.
  std::int16_t ReadNumberField(int channel);
  void WriteLine(int channel, std::string_view text);
  void WriteLine(int channel, std::int16_t number);
  bool AtEndOfFile(int channel);
  // Up to `most` lines, as ReadLine reads them; fewer where the file ends.
  std::vector<std::string> ReadLines(int channel, int most);
  // As WriteLine for each line in turn.
  void WriteLines(int channel, const std::vector<std::string>& lines);
  // Whether there is a file (or anything else) by that name to open.
  bool Exists(std::string_view name);

  // An exclusive advisory lock on the lock file ".NAME.lock" beside the named one; one that this
  // process holds already is shared. While another process holds it, `keep_waiting` lets a
  // moment pass between two attempts and returns false to give up (error 70). Null where the
  // player may not make files in the folder (see LockFileBeside).
  std::unique_ptr<FileLockGuard> Lock(std::string_view name, const std::function<bool()>& keep_waiting);

  const std::filesystem::path& Folder() const { return folder_; }

 private:
  struct Channel;
  // The open channel, which must be open in `mode`.
  Channel& OpenChannel(int channel, FileMode mode);
  // WriteLine on the open output channel, which a refused line closes.
  void WriteLineTo(int channel, Channel& open, std::string_view text);
  // The reader of an input channel that has something left to read.
  TextReader& ReaderWithInputLeft(int channel);

  std::filesystem::path folder_;
  FileLocker locker_;
  std::map<int, std::unique_ptr<Channel>> channels_;
  std::map<std::string, std::weak_ptr<FileLockGuard>, std::less<>> held_locks_;
};

}  // namespace gibbetry
