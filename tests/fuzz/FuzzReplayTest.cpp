// SPDX-License-Identifier: GPL-2.0-or-later
// Runs every committed fuzz input (the seed corpus and the regression inputs of crashes found
// once) through its target in the ordinary test build, so that a fault fixed stays fixed and
// the sanitizer build checks the same inputs. A broken rule ends the test's process.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzReplay.h"

namespace gibbetry::fuzz {

std::string TargetName(const testing::TestParamInfo<Target>& target) { return target.param.name; }

namespace {

const std::filesystem::path kFuzzDir = std::filesystem::path(GIBBETRY_SOURCE_DIR) / "tests" / "fuzz";

// The files of a folder in name order; none when the folder does not exist.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  if (!std::filesystem::is_directory(folder)) return files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

std::string Contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void Replay(const Target& target, const std::vector<std::filesystem::path>& inputs) {
  for (const std::filesystem::path& input : inputs) {
    // Named first, so that a crash below shows which input caused it.
    std::fprintf(stderr, "%s: %s\n", target.name, input.string().c_str());
    target.run(Contents(input));
  }
}

}  // namespace

TEST_P(FuzzReplay, SeedCorpusRunsClean) {
  const std::vector<std::filesystem::path> corpus = FilesIn(kFuzzDir / "corpus" / GetParam().name);
  ASSERT_FALSE(corpus.empty()) << "every target has a seed corpus";
  Replay(GetParam(), corpus);
}

TEST_P(FuzzReplay, RegressionInputsRunClean) {
  Replay(GetParam(), FilesIn(kFuzzDir / "regressions" / GetParam().name));
}

}  // namespace gibbetry::fuzz
