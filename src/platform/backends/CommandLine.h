#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backends/BackendOptions.h"

namespace gibbetry {

// The --printer setting that sends printouts to the system's spooler.
inline constexpr std::string_view kSpoolerPrinter = "lp";

enum class VideoChoice { kAutomatic, kWindow, kTerminal, kHeadless };

// Everything the command line can say.
struct CommandLine {
  bool show_help = false;
  bool show_version = false;
  VideoChoice video = VideoChoice::kAutomatic;
  std::filesystem::path folder = ".";
  std::optional<std::uint32_t> seed;
  BackendOptions backend;
  // The printer: a file to append to, "lp" for the system's spooler; unset: the back end's default.
  std::optional<std::string> printer;
  // Headless runs only.
  std::optional<std::string> keys;
  std::optional<std::filesystem::path> keys_file;
  double max_seconds = 36000;
  std::optional<std::filesystem::path> screenshot;
  std::optional<std::filesystem::path> text_dump;
  std::optional<std::filesystem::path> sound_log;
};

// Parses the arguments after the program name; throws std::invalid_argument with a message
// for the player that names the bad argument.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

std::string UsageText();

}  // namespace gibbetry
