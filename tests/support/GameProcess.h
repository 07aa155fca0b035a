// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The gibbetry program in a process of its own, on the headless front end: as the player starts
// it, under a file size limit (a disk that fills part-way through a write), as an ordinary user
// (so that file permissions hold even when the tests run as root), or under a tracer that kills
// it at a chosen system call.
#include <sys/resource.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gibbetry::testing_support {

struct GameOptions {
  std::string keys;
  std::uint32_t seed = 7;
  std::optional<rlim_t> file_size_limit_bytes;
  // When the tests run as root the game runs as "nobody", in a folder given to that user.
  bool as_ordinary_user = false;
  // Added after the usual ones (a later option replaces an earlier one of the same name).
  std::vector<std::string> more_arguments;
};

// The options of a plain run on these keys.
inline GameOptions WithKeys(std::string keys) {
  GameOptions options;
  options.keys = std::move(keys);
  return options;
}

struct GameOutcome {
  int exit_status = -1;  // -1 when the process did not exit by itself
  int signal = 0;        // the signal that ended it, if one did
  std::string screen;    // the final text dump: what the player saw last
  std::string errors;    // what it wrote to standard error
};

// The user that ordinary-user runs use: nobody when the tests run as root, else the tests' own.
uid_t OrdinaryUser();
// Gives the folder and everything in it to OrdinaryUser() (nothing to do when not root).
void GiveToOrdinaryUser(const std::filesystem::path& folder);
// Makes this process OrdinaryUser() for good (nothing to do when not root); in a child only.
void BecomeOrdinaryUser();

GameOutcome RunGameProcess(const std::filesystem::path& folder, const GameOptions& options);

// One system call that a traced game made, as it was entered.
struct SystemCall {
  long number = 0;
  std::uint64_t arguments[3] = {};
};

// Runs the game traced, stopped as it enters each system call (numbered from 0, before the call
// is made): `at_call` sees each one while the game stands still there, and returns true to kill
// the game with SIGKILL at that moment.
using CallWatcher = std::function<bool(std::size_t index, const SystemCall& call)>;
GameOutcome RunGameProcessTraced(const std::filesystem::path& folder, const GameOptions& options,
                                 const CallWatcher& at_call);
// Whether tracing works here (x86-64 Linux, and ptrace allowed).
bool TracingAvailable();

// A game running in the background while the test does other things.
class BackgroundGame {
 public:
  BackgroundGame(const std::filesystem::path& folder, const GameOptions& options);
  ~BackgroundGame();
  BackgroundGame(const BackgroundGame&) = delete;
  BackgroundGame& operator=(const BackgroundGame&) = delete;
  // Whether the game ends by itself within the time.
  bool EndsWithin(double seconds);
  // Waits for the end.
  GameOutcome Finish();

 private:
  struct Process;
  std::unique_ptr<Process> process_;
};

// Starts games in the same folder and lets them all go at one moment; returns their outcomes in
// the order given.
std::vector<GameOutcome> RunGameProcessesAtOnce(const std::filesystem::path& folder,
                                                const std::vector<GameOptions>& games);

}  // namespace gibbetry::testing_support
