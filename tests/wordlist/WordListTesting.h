#pragma once
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>

#include "game/GameState.h"
#include "platform/backends/headless/HeadlessRun.h"

namespace gibbetry::testing {

// Bytes given by their codes, for packed lines.
std::string Bytes(std::initializer_list<int> codes);

// A fresh folder for one test, removed with everything in it afterwards.
class TestFolder {
 public:
  TestFolder();
  ~TestFolder();
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  void Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;
  bool Holds(const std::string& name) const;

 private:
  std::filesystem::path path_;
};

// Runs `routine` on a Game of the headless machine in `folder`, with the key script `keys`.
HeadlessResult RunWithGame(const TestFolder& folder, const std::function<void(Game&)>& routine,
                           const std::string& keys = "");

}  // namespace gibbetry::testing
