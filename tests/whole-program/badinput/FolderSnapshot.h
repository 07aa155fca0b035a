// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace gibbetry::testing_support {

// Everything in a folder and below it: each file's bytes, each link's target, each folder. The
// empty lock files that games share are left out.
using FolderSnapshot = std::map<std::string, std::string>;

FolderSnapshot SnapshotOf(const std::filesystem::path& folder);

// The paths (relative to the folder) that were added, removed or changed between two snapshots.
std::set<std::string> ChangedPaths(const FolderSnapshot& before, const FolderSnapshot& after);

}  // namespace gibbetry::testing_support
