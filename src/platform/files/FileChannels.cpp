// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/files/FileChannels.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <system_error>

#include "platform/RuntimeError.h"
#include "platform/files/FileErrors.h"
#include "platform/files/FileLock.h"
#include "platform/files/FileNames.h"
#include "platform/files/Folder.h"
#include "platform/files/InputFile.h"
#include "platform/files/ReplacementFile.h"
#include "platform/files/TextReader.h"
#include "platform/text/NumberFormat.h"

namespace gibbetry {

namespace {

// Keeps a table of numbered channels, each either reading one file of a single folder or building
// a replacement for one. Calls look their channel up by number and required mode, so a channel
// must be opened before it is used. Reads come from a reader set up at opening; writes gather in a
// replacement that takes effect only when CloseAll commits it. Abandoning or destroying the table
// drops uncommitted output. Named locks are kept apart from the channels and shared within the
// process.
constexpr int kLowestChannel = 1;
constexpr int kHighestChannel = 255;
constexpr std::string_view kLineEnd = "\r\n";

// Details name the folder as a person would look for it, wherever the game was started from.
std::filesystem::path AbsoluteFolder(const std::filesystem::path& folder) {
  // The error code overload keeps a failed lookup of the current folder from throwing; the folder
  // is then used as it was given.
  std::error_code failure;
  std::filesystem::path absolute = std::filesystem::absolute(folder, failure);
  return failure ? folder : absolute.lexically_normal();
}

std::string ChannelText(int channel) { return "channel " + std::to_string(channel); }

void CheckPlainName(std::string_view name, const std::filesystem::path& folder) {
  if (!IsPlainFileName(name))
    throw RuntimeError(error::kBadFileName,
                       "\"" + std::string(name) + "\" is not the name of a file in " + folder.string(),
                       std::string(name));
}

}  // namespace

// One of `input` and `output` is set, according to `mode`. `written_bytes` counts line ends too
// and never passes kMaxInputFileBytes.
struct FileChannels::Channel {
  std::string name;
  FileMode mode = FileMode::kInput;
  std::optional<TextReader> input;
  std::unique_ptr<ReplacementFile> output;
  std::size_t written_bytes = 0;
};

FileChannels::FileChannels(std::filesystem::path folder, FileLocker locker)
    : folder_(AbsoluteFolder(folder)), locker_(std::move(locker)) {}

// Output not yet committed is dropped here, so CloseAll must come first for written files to be
// kept.
FileChannels::~FileChannels() { AbandonAll(); }

bool FileChannels::AnyOpen() const { return !channels_.empty(); }

void FileChannels::Open(std::string_view name, int channel, FileMode mode) {
  if (channel < kLowestChannel || channel > kHighestChannel)
    throw RuntimeError(error::kBadFileNameOrNumber,
                       ChannelText(channel) + " is not a file number from 1 to 255 (opening " + std::string(name) + ")",
                       std::string(name));
  if (const auto open = channels_.find(channel); open != channels_.end())
    throw RuntimeError(error::kFileAlreadyOpen, ChannelText(channel) + " is already open for " + open->second->name,
                       std::string(name));
  CheckPlainName(name, folder_);
  // A file being written is not read or written through a second channel at the same time.
  for (const auto& [number, open] : channels_) {
    // Names are compared exactly as given. Two input channels may share a file; any pairing that
    // involves output is refused.
    if (open->name == name && (mode == FileMode::kOutput || open->mode == FileMode::kOutput))
      throw FileError(error::kFileAlreadyOpen, name, folder_, "is already open on " + ChannelText(number));
  }

  auto opened = std::make_unique<Channel>();
  opened->name = std::string(name);
  opened->mode = mode;
  if (mode == FileMode::kInput) {
    opened->input.emplace(ReadInputFile(folder_, name));
  } else {
    opened->output = std::make_unique<ReplacementFile>(folder_, opened->name);
  }
  // The channel is entered last, so when opening the file throws, the number stays free.
  channels_.emplace(channel, std::move(opened));
}

// One failed commit does not stop the others: if the second of three outputs fails, the third is
// still committed, and the second's error is thrown at the end.
void FileChannels::CloseAll() {
  std::optional<RuntimeError> first_failure;
  for (auto& [number, channel] : channels_) {
    if (!channel->output) continue;
    try {
      channel->output->Commit();
    } catch (const RuntimeError& failure) {
      if (!first_failure) first_failure = failure;
    }
  }
  // Uncommitted output (after a failure) is removed with its channel.
  channels_.clear();
  if (first_failure) throw *first_failure;
}

void FileChannels::AbandonAll() { channels_.clear(); }

// The reference stays good only until the channel is erased, which a refused write, CloseAll and
// AbandonAll do.
FileChannels::Channel& FileChannels::OpenChannel(int channel, FileMode mode) {
  const auto found = channels_.find(channel);
  if (found == channels_.end()) throw RuntimeError(error::kBadFileNameOrNumber, ChannelText(channel) + " is not open");
  Channel& open = *found->second;
  if (open.mode != mode)
    throw FileError(error::kBadFileMode, open.name, folder_,
                    std::string(open.mode == FileMode::kInput ? "is open for reading, not writing, on "
                                                              : "is open for writing, not reading, on ") +
                        ChannelText(channel));
  return open;
}

TextReader& FileChannels::ReaderWithInputLeft(int channel) {
  Channel& open = OpenChannel(channel, FileMode::kInput);
  if (open.input->AtEnd()) throw FileError(error::kInputPastEndOfFile, open.name, folder_, "was read past its end");
  return *open.input;
}

std::string FileChannels::ReadLine(int channel) { return ReaderWithInputLeft(channel).ReadLine(); }

std::string FileChannels::ReadTextField(int channel) { return ReaderWithInputLeft(channel).ReadTextField(); }

std::int16_t FileChannels::ReadNumberField(int channel) {
  const std::string field = ReaderWithInputLeft(channel).ReadNumberField();
  const std::optional<std::int16_t> value = NumberFieldValue(field);
  // An empty value means that the field does not fit 16 bits. The channel is known to exist here,
  // since the read above has just found it.
  if (!value)
    throw FileError(error::kOverflow, channels_.at(channel)->name, folder_, "holds a number too large for the game",
                    field);
  return *value;
}

void FileChannels::WriteLine(int channel, std::string_view text) {
  WriteLineTo(channel, OpenChannel(channel, FileMode::kOutput), text);
}

void FileChannels::WriteLineTo(int channel, Channel& open, std::string_view text) {
  std::string line(text);
  line += kLineEnd;
  // Subtracting from the limit avoids overflow in a sum. With 6 bytes left, a text of 4 characters
  // fits, as its line end makes it 6; one of 5 is refused.
  if (line.size() > kMaxInputFileBytes - open.written_bytes) {
    // The error is built before the erase because `open`, and the name in it, are destroyed with
    // the channel.
    const RuntimeError refused = FileError(error::kDeviceIoError, open.name, folder_, "was not written",
                                           "it would hold more than 16 MiB, more than the game reads back");
    channels_.erase(channel);  // its temporary file goes with it; the old file stays
    throw refused;
  }
  open.output->Write(line);
  open.written_bytes += line.size();
}

void FileChannels::WriteLine(int channel, std::int16_t number) { WriteLine(channel, FormatNumber(number)); }

bool FileChannels::AtEndOfFile(int channel) { return OpenChannel(channel, FileMode::kInput).input->AtEnd(); }

// Unlike ReadLine, this does not check for the end of the file first. A negative `most` counts as
// 0.
std::vector<std::string> FileChannels::ReadLines(int channel, int most) {
  TextReader& reader = *OpenChannel(channel, FileMode::kInput).input;
  std::vector<std::string> lines;
  // Room for a word list's lines at once; a count beyond what a file holds is not trusted.
  constexpr int kLinesReservedAtMost = 1 << 15;
  // Only the reservation is capped: a `most` of 100000 reserves 32768 places, yet up to 100000
  // lines are still asked for.
  lines.reserve(static_cast<std::size_t>(std::clamp(most, 0, kLinesReservedAtMost)));
  reader.ReadLines(static_cast<std::size_t>(std::max(most, 0)), lines);
  return lines;
}

void FileChannels::WriteLines(int channel, const std::vector<std::string>& lines) {
  Channel& open = OpenChannel(channel, FileMode::kOutput);
  // A refused line erases the channel, and with it the lines written before; the exception leaves
  // the loop before `open` is used again.
  for (const std::string& line : lines) WriteLineTo(channel, open, line);
}

bool FileChannels::Exists(std::string_view name) {
  CheckPlainName(name, folder_);
  const UniqueFd folder_fd = OpenFolder(folder_, name);
  struct stat status {};
  // Links are followed, so a link to nothing counts as absent, while a folder of that name counts
  // as existing.
  if (::fstatat(folder_fd.Get(), std::string(name).c_str(), &status, 0) == 0) return true;
  if (errno == ENOENT) return false;
  throw SystemFileError(errno, name, folder_, "cannot be examined");
}

namespace {

// One hold of a lock that this process may hold several times over.
class SharedLockHold final : public FileLockGuard {
 public:
  explicit SharedLockHold(std::shared_ptr<FileLockGuard> lock) : lock_(std::move(lock)) {}

 private:
  std::shared_ptr<FileLockGuard> lock_;
};

}  // namespace

std::unique_ptr<FileLockGuard> FileChannels::Lock(std::string_view name, const std::function<bool()>& keep_waiting) {
  CheckPlainName(name, folder_);
  // A lock this process already holds (a hot key's handler inside an update, say) is shared,
  // not waited for: waiting for ourselves would never end.
  std::weak_ptr<FileLockGuard>& held = held_locks_[std::string(name)];
  std::shared_ptr<FileLockGuard> lock = held.lock();
  if (!lock) {
    lock = locker_(folder_, name, keep_waiting);
    // Without a lock the entry stays expired and the caller gets null.
    if (!lock) return nullptr;
    held = lock;
  }
  return std::make_unique<SharedLockHold>(std::move(lock));
}

}  // namespace gibbetry
