// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <filesystem>
#include <string>

namespace gibbetry {

// The game reaches files by plain name inside one folder: a path given to a program of files
// alone (the word list tool's command line, the page's word list maker) is split into the two.
struct WordFilePath {
  std::filesystem::path folder;
  std::string name;

  explicit WordFilePath(const std::filesystem::path& path)
      : folder(path.has_parent_path() ? path.parent_path() : std::filesystem::path(".")),
        name(path.filename().string()) {}
};

}  // namespace gibbetry
