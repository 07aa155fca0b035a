// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <filesystem>
#include <set>
#include <string>

namespace gibbetry::testing_support {

// A fresh folder for one test under the system's temporary folder, named after the test that
// makes it, and removed with everything in it at the end (a static one: when the process ends).
// Every test folder is one of these.
class TestFolder {
 public:
  TestFolder();
  ~TestFolder();
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  // Replaces the file's bytes, or makes the file.
  void Write(const std::string& name, const std::string& bytes) const;
  // The file's bytes; empty when it cannot be read.
  std::string Read(const std::string& name) const;
  bool Exists(const std::string& name) const;
  // The names in the folder, hidden ones included.
  std::set<std::string> Names() const;

 private:
  std::filesystem::path path_;
};

}  // namespace gibbetry::testing_support
