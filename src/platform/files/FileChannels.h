#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/DeviceServices.h"

namespace gibbetry {

// Sequential text files on numbered channels in one folder, with the old run-time's rules:
// a line is read up to its CR (the LF after it is skipped), byte 1Ah ends a file, numbers are
// written as a sign place, the digits and a space, lines end in CR LF. Failures throw
// RuntimeError with the old error numbers (53 missing, 55 channel in use, 62 past the end,
// 61 disk full, 70 permission denied, ...), a detail naming file and folder, and the file name.
//
// Output never half-replaces a file: it goes to a new file beside the old one, which is
// flushed to disk and put in place when the channel is closed. A failure at any point leaves
// the old file as it was.
class FileChannels {
 public:
  explicit FileChannels(std::filesystem::path folder);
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
  std::string ReadTextField(int channel);
  // As above, ending also at a blank; a text that is not a number reads as 0.
  std::int16_t ReadNumberField(int channel);
  void WriteLine(int channel, std::string_view text);
  void WriteLine(int channel, std::int16_t number);
  bool AtEndOfFile(int channel);

  // An exclusive advisory lock on a lock file beside the named one, waited for.
  std::unique_ptr<FileLockGuard> Lock(std::string_view name);

  const std::filesystem::path& Folder() const { return folder_; }

 private:
  struct Channel;
  std::filesystem::path folder_;
  std::map<int, std::unique_ptr<Channel>> channels_;
};

}  // namespace gibbetry
