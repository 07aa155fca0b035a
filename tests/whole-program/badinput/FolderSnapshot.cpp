// SPDX-License-Identifier: GPL-2.0-or-later
#include "FolderSnapshot.h"

#include <fstream>
#include <sstream>

#include "platform/files/FileNames.h"

namespace gibbetry::testing_support {

namespace {
// The hidden, empty lock files of the high-score file and the word list.
bool IsLockFile(const std::string& path, const std::string& bytes) {
  return bytes.empty() && (path == LockNameFor("GIBBETRY.HI") || path == LockNameFor("GIBBETRY.WDS"));
}
}  // namespace

FolderSnapshot SnapshotOf(const std::filesystem::path& folder) {
  FolderSnapshot snapshot;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    // Lexically: relative() would follow a link to the file it names.
    const std::string path = entry.path().lexically_relative(folder).string();
    const std::filesystem::file_status status = entry.symlink_status();
    if (std::filesystem::is_symlink(status)) {
      snapshot[path] = "link to " + std::filesystem::read_symlink(entry.path()).string();
    } else if (std::filesystem::is_directory(status)) {
      snapshot[path] = "folder";
    } else if (std::filesystem::is_fifo(status)) {
      snapshot[path] = "fifo";  // reading it would wait for a writer
    } else {
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      if (IsLockFile(path, bytes.str())) continue;
      snapshot[path] = "file " + bytes.str();
    }
  }
  return snapshot;
}

std::set<std::string> ChangedPaths(const FolderSnapshot& before, const FolderSnapshot& after) {
  std::set<std::string> changed;
  for (const auto& [path, content] : before) {
    const auto found = after.find(path);
    if (found == after.end() || found->second != content) changed.insert(path);
  }
  for (const auto& [path, content] : after)
    if (!before.contains(path)) changed.insert(path);
  return changed;
}

}  // namespace gibbetry::testing_support
