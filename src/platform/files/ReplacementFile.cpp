// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/files/ReplacementFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/files/AbandonedTemporaries.h"
#include "platform/files/FileAttributes.h"
#include "platform/files/FileErrors.h"
#include "platform/files/FileNames.h"
#include "platform/files/Folder.h"
#include "platform/files/WriteAll.h"

namespace gibbetry {

namespace {
constexpr mode_t kNewFileMode = 0644;  // the umask is applied by the system
constexpr mode_t kWritePermissionBits = S_IWUSR | S_IWGRP | S_IWOTH;
constexpr int kNameAttempts = 100;
// Output is gathered and written in pieces this large: a save of many short lines is then a
// few system calls, not one a line.
constexpr std::size_t kWriteBufferBytes = std::size_t{64} << 10;

// Refuses a symbolic link that stands for anything but a plain file. A link to a plain file is
// itself replaced, as the class promises.
void CheckLinkTarget(int folder_fd, const std::string& name, const std::filesystem::path& folder) {
  struct stat target {};
  if (::fstatat(folder_fd, name.c_str(), &target, 0) != 0) {
    const int failure = errno;
    if (failure == ENOENT) throw FileError(error::kBadFileName, name, folder, "is a symbolic link to a missing file");
    throw FileError(error::kBadFileName, name, folder, "is a symbolic link that cannot be followed",
                    std::strerror(failure));
  }
  if (!S_ISREG(target.st_mode))
    throw FileError(error::kBadFileName, name, folder, "is a symbolic link to something not a plain file");
}

}  // namespace

ReplacementFile::ReplacementFile(std::filesystem::path folder, std::string name)
    : folder_(std::move(folder)), name_(std::move(name)), folder_fd_(OpenFolder(folder_, name_)) {
  struct stat old {};
  bool replaces_plain_file = false;
  if (::fstatat(folder_fd_.Get(), name_.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISDIR(old.st_mode)) throw FileError(error::kBadFileName, name_, folder_, "is a folder, not a file");
    // A device, a pipe or a socket is never replaced by a file, nor written.
    if (S_ISLNK(old.st_mode))
      CheckLinkTarget(folder_fd_.Get(), name_, folder_);
    else if (!S_ISREG(old.st_mode))
      throw FileError(error::kBadFileName, name_, folder_, "is not a plain file");
    if (S_ISREG(old.st_mode)) {
      // A file made read-only is left alone: the player has said it must not be written. A file
      // without any write permission is read-only for every user, the superuser too. Any other
      // file is replaced, not written: whose it is does not matter, only whether the folder
      // lets this user put a new file in its place, which the temporary and the rename ask.
      if ((old.st_mode & kWritePermissionBits) == 0)
        throw FileError(error::kPermissionDenied, name_, folder_, "may not be written", "it is read-only");
      replaces_plain_file = true;
    }
  } else if (errno != ENOENT) {
    throw SystemFileError(errno, name_, folder_, "cannot be examined");
  }

  RemoveAbandonedTemporaries(folder_fd_.Get(), name_);
  for (int attempt = 0; attempt < kNameAttempts && !fd_.Valid(); ++attempt) {
    temporary_name_ = TemporaryNameFor(name_, ::getpid());
    fd_ = UniqueFd(::openat(folder_fd_.Get(), temporary_name_.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kNewFileMode));
    if (!fd_.Valid() && errno != EEXIST) throw SystemFileError(errno, name_, folder_, "cannot be written");
  }
  temporary_exists_ = fd_.Valid();
  if (!fd_.Valid())
    throw FileError(error::kDeviceIoError, name_, folder_, "cannot be written", "no free temporary name");
  // Held until the rename, this tells later saves that the temporary is in use. A file system
  // without locks leaves the process id in the name to tell them.
  (void)::flock(fd_.Get(), LOCK_EX | LOCK_NB);
  if (replaces_plain_file) {
    const UniqueFd old_file(
        ::openat(folder_fd_.Get(), name_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    // Its attributes are read through it: one this user may not read is not replaced blind.
    if (!old_file.Valid()) FailWith(errno, "cannot be read");
    if (const int failure = KeepAttributes(fd_.Get(), old_file.Get(), old); failure != 0)
      FailWith(failure, "cannot be written");
  }
}

ReplacementFile::~ReplacementFile() { Abandon(); }

void ReplacementFile::Abandon() noexcept {
  unwritten_.clear();
  fd_.Reset();
  if (temporary_exists_) ::unlinkat(folder_fd_.Get(), temporary_name_.c_str(), 0);
  temporary_exists_ = false;
}

void ReplacementFile::FailWith(int errno_value, std::string_view what) {
  Abandon();
  failure_ = SystemFileError(errno_value, name_, folder_, what);
  throw *failure_;
}

void ReplacementFile::Write(std::string_view bytes) {
  if (failure_) throw *failure_;
  unwritten_.append(bytes);
  if (unwritten_.size() >= kWriteBufferBytes) WriteOut();
}

void ReplacementFile::WriteOut() {
  if (const int failure = WriteAll(fd_.Get(), unwritten_); failure != 0) FailWith(failure, "could not be written");
  unwritten_.clear();
}

void ReplacementFile::Commit() {
  if (failure_) throw *failure_;
  WriteOut();
  if (::fsync(fd_.Get()) != 0) FailWith(errno, "could not be saved");
  if (::renameat(folder_fd_.Get(), temporary_name_.c_str(), folder_fd_.Get(), name_.c_str()) != 0)
    FailWith(errno, "could not be put in place");
  temporary_exists_ = false;
  // The rename is done; flushing the folder only makes it survive a power cut, and a folder that
  // cannot be flushed (some file systems refuse) has been changed all the same.
  ::fsync(folder_fd_.Get());
  // Closed only now, so that the lock lasts until the file is in place; the content is on disk.
  fd_.Reset();
}

bool ReplacementFile::CommitIfNew() {
  if (failure_) throw *failure_;
  WriteOut();
  if (::fsync(fd_.Get()) != 0) FailWith(errno, "could not be saved");
  if (::linkat(folder_fd_.Get(), temporary_name_.c_str(), folder_fd_.Get(), name_.c_str(), 0) != 0) {
    if (errno == EEXIST) {
      Abandon();
      return false;
    }
    if (errno != EPERM && errno != EOPNOTSUPP) FailWith(errno, "could not be put in place");
    // A file system without hard links (vfat): the name is claimed by an empty file, which the
    // new one then replaces.
    const UniqueFd claim(
        ::openat(folder_fd_.Get(), name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kNewFileMode));
    if (!claim.Valid() && errno == EEXIST) {
      Abandon();
      return false;
    }
    if (!claim.Valid()) FailWith(errno, "could not be put in place");
    Commit();
    return true;
  }
  // The file has its name; the temporary one goes, and the folder is flushed as in Commit.
  Abandon();
  ::fsync(folder_fd_.Get());
  return true;
}

}  // namespace gibbetry
