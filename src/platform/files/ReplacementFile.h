// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/RuntimeError.h"
#include "platform/files/UniqueFd.h"

namespace gibbetry {

// New content for the file `name` of a folder, written to a fresh hidden file beside it and put
// in its place only by Commit: the old file (or the symbolic link standing in its place, never
// the file a link points to) is replaced whole or not at all. Only a plain file, a link to one,
// or a name not yet taken is replaced; a device, a pipe or a link to anything else is refused.
// The new file keeps the permissions, ACL and extended attributes of the plain file it replaces,
// and its owner and group where this user may give them (FileAttributes.h); a new one gets 0644
// less the umask. Each save first removes the temporaries of `name` that killed writers left.
class ReplacementFile {
 public:
  // Errors: 64 when `name` is a folder or anything else that may not be replaced, 70 when the
  // old file is read-only (it has no write permission for anyone) or may not be read, and the
  // system's reason for a temporary file that cannot be made or given the old file's attributes.
  ReplacementFile(std::filesystem::path folder, std::string name);
  ~ReplacementFile();  // an uncommitted file is removed
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // Gathers the bytes and writes them to the temporary file in large pieces; a full disk is
  // reported (error 61) by the Write or the Commit whose writing met it. After a failure the
  // temporary file is gone, and every later Write or Commit repeats the failure.
  void Write(std::string_view bytes);
  // Flushes the new content to disk, renames it over the old file and flushes the folder, so
  // that a power cut leaves the old file or the whole new one.
  void Commit();
  // Like Commit, but puts the file in place only while no file has the name, so that another
  // writer's file of that name is never replaced: false, with the temporary removed, when one
  // has. The name is taken by a hard link, so that the file appears whole; where the file system
  // has none, by an empty file that the new one then replaces.
  bool CommitIfNew();
  // Removes the temporary file; the old file stays as it was.
  void Abandon() noexcept;

 private:
  [[noreturn]] void FailWith(int errno_value, std::string_view what);
  // Writes what Write has gathered.
  void WriteOut();

  std::filesystem::path folder_;
  std::string name_;
  std::string temporary_name_;
  UniqueFd folder_fd_;
  UniqueFd fd_;
  bool temporary_exists_ = false;
  std::string unwritten_;
  std::optional<RuntimeError> failure_;
};

}  // namespace gibbetry
