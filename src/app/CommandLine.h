// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/frontends/FrontEndOptions.h"
#include "platform/frontends/headless/HeadlessRun.h"

namespace gibbetry {

// The --printer setting that sends printouts to the system's spooler.
inline constexpr std::string_view kSpoolerPrinter = "lp";

// What --video= takes for a scripted run on the headless front end (see HeadlessRun.h).
inline constexpr std::string_view kHeadlessVideo = "headless";

// Everything the command line can say.
struct CommandLine {
  bool show_help = false;
  bool show_version = false;
  // The front end named by --video=: one of the table's (FrontEndTable.h) or kHeadlessVideo;
  // none: the first of the table that can play here.
  std::optional<std::string> video;
  std::filesystem::path folder = ".";
  std::optional<std::uint32_t> seed;
  FrontEndOptions front_end;
  // The printer: a file to append to, "lp" for the system's spooler; unset: the front end's default.
  std::optional<std::string> printer;
  // Headless runs only.
  std::optional<std::string> keys;
  std::optional<std::filesystem::path> keys_file;
  double max_seconds = kDefaultMaxSeconds;
  std::optional<std::filesystem::path> screenshot;
  std::optional<std::filesystem::path> text_dump;
  std::optional<std::filesystem::path> sound_log;

  bool Headless() const { return video == kHeadlessVideo; }
};

// Parses the arguments after the program name; throws std::invalid_argument with a message
// for the player that names the bad argument.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

std::string UsageText();

}  // namespace gibbetry
