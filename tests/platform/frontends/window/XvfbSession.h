// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace gibbetry::testing_x {

// A program started by a test, ended (and reaped) at the latest when this goes away.
class ChildProcess {
 public:
  ChildProcess(const std::vector<std::string>& arguments, const std::map<std::string, std::string>& environment,
               const std::filesystem::path& folder, const std::filesystem::path& output);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // The exit status once it has exited within the time, else nothing (it is still running).
  std::optional<int> WaitForExit(std::chrono::milliseconds limit);
  bool Running();
  pid_t Id() const { return pid_; }

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// A private X server for one test, on a display number it picks itself.
class XvfbSession {
 public:
  // Both Xvfb and xdotool are needed to drive a window.
  static bool ToolsInstalled();
  // Starts the server; throws std::runtime_error when it does not come up.
  XvfbSession();
  ~XvfbSession();
  XvfbSession(const XvfbSession&) = delete;
  XvfbSession& operator=(const XvfbSession&) = delete;

  const std::string& Display() const { return display_; }
  // Runs xdotool with these arguments (shell words) on this display; returns its output.
  std::string Xdotool(const std::string& arguments) const;
  // The same without waiting for it to finish.
  void XdotoolInBackground(const std::string& arguments) const;
  // Waits for the window titled Gibbetry, gives it the keyboard and returns its id.
  std::string FocusGameWindow() const;

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// Waits until the predicate holds or the time is up; true if it held.
template <class Predicate>
bool WaitUntil(Predicate predicate, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!predicate()) {
    if (std::chrono::steady_clock::now() > end) return false;
    ::usleep(20000);
  }
  return true;
}

}  // namespace gibbetry::testing_x
