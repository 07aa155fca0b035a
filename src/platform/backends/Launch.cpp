/*
 * Turns a parsed command line into one run of the game and returns the exit status. Launch checks
 * the folder first, then takes one of two routes: a headless run, which plays a key script and
 * writes the requested results afterwards, or an interactive one, which picks a window or terminal
 * back end and runs a Machine on it. Set-up failures are told to the player and become exit
 * statuses here, while exceptions that escape the run itself pass through to the caller.
 */
#include "platform/backends/Launch.h"

#include <unistd.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

#include "platform/backends/LaunchFiles.h"
#include "platform/backends/PrinterChoice.h"
#include "platform/backends/headless/HeadlessRun.h"
#include "platform/backends/headless/KeyScript.h"
#include "platform/core/Machine.h"
#include "platform/core/UserMessage.h"
#include "platform/ega/PngFile.h"
#ifdef GIBBETRY_HAVE_SDL
#include "platform/backends/sdl/SdlBackend.h"
#endif
#ifdef GIBBETRY_HAVE_TERMINAL
#include "platform/backends/terminal/TerminalBackend.h"
#endif

namespace gibbetry {

namespace {

// Status 1 stands for a printer or back end that cannot be set up, or a result that cannot be
// written; status 2 for an unusable folder or key script.
constexpr int kFailureExitStatus = 1;
constexpr int kUsageExitStatus = 2;
constexpr const char* kWordListName = "GIBBETRY.WDS";

std::string FatalHint(const CommandLine& line) {
  // Anything in the word list's place (a link that leads nowhere included) gets its own report.
  std::error_code failure;
  // The link itself is examined, not its target. A lookup that fails counts as absent, so the hint
  // is given then too.
  if (std::filesystem::exists(std::filesystem::symlink_status(line.folder / kWordListName, failure))) return {};
  return "The game plays in the folder it is started in (or --dir=FOLDER), which must hold " +
         std::string(kWordListName) + "; the gibbetry-play launcher keeps one in ~/.local/share/gibbetry.";
}

std::string SoundLog(const std::vector<ScheduledNote>& notes) {
  std::string log;
  char line[96];
  for (const ScheduledNote& note : notes) {
    // A 440 Hz note starting at 0.5 s and sounding for 0.25 s gives 0.500000, 440.000 and
    // 0.250000, separated by tabs.
    std::snprintf(line, sizeof line, "%.6f\t%.3f\t%.6f\n", note.start_s, note.frequency_hz, note.sounding_s);
    log += line;
  }
  return log;
}

int LaunchHeadless(const CommandLine& line, const Program& program) {
  HeadlessOptions options;
  options.seed = line.seed;
  options.max_seconds = line.max_seconds;
  options.printer_attached = line.printer.has_value();
  options.fatal_hint = FatalHint(line);
  try {
    std::string keys = line.keys_file ? ReadKeyFile(*line.keys_file) : line.keys.value_or("");
    // A key file may be wrapped over several lines: "AB", a line break and "C" become "ABC". Keys
    // given directly keep their line breaks.
    if (line.keys_file) std::erase_if(keys, [](char c) { return c == '\r' || c == '\n'; });
    options.keys = std::move(keys);
    // The return value is not used: the call is made so that a script it rejects by throwing ends
    // with status 2 before the game starts.
    ParseKeyScript(options.keys);
  } catch (const std::exception& failure) {
    TellUser(failure.what());
    return kUsageExitStatus;
  }
  const HeadlessResult result = RunHeadless(line.folder, options, program);
  // Every result is written that can be; one that cannot makes the run a failure.
  int exit_status = result.exit_status;
  // Each write has its own catch, so a failed screenshot does not keep the printout from being
  // written. Status 1 then replaces the one the game ended with.
  const auto write = [&](const std::function<void()>& write_one) {
    try {
      write_one();
    } catch (const std::exception& failure) {
      TellUser(failure.what());
      exit_status = kFailureExitStatus;
    }
  };
  if (line.screenshot) write([&] { ega::WritePng(line.screenshot->string(), result.pixels, result.palette); });
  if (line.text_dump) write([&] { WriteResultFile(*line.text_dump, result.text_dump, false); });
  if (line.sound_log) write([&] { WriteResultFile(*line.sound_log, SoundLog(result.notes), false); });
  if (line.printer) write([&] { WriteResultFile(*line.printer, result.printout, true); });
  return exit_status;
}

// Unused in a build without the window and the terminal back ends.
[[maybe_unused]] bool DisplayAvailable() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }
[[maybe_unused]] bool TerminalAvailable() { return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO); }

std::unique_ptr<Backend> CreateInteractiveBackend(const CommandLine& line, [[maybe_unused]] PrinterSink* printer) {
  VideoChoice video = line.video;
#ifdef GIBBETRY_HAVE_SDL
  if (video == VideoChoice::kAutomatic && DisplayAvailable()) {
    try {
      return CreateSdlBackend(line.backend, printer);
    } catch (const std::exception& failure) {
      // Without a terminal to fall back on, the window's own error goes on to LaunchInteractive,
      // which reports it.
      if (!TerminalAvailable()) throw;
      TellUser(std::string(failure.what()) + "; playing in the terminal");
    }
  }
  if (video == VideoChoice::kWindow) return CreateSdlBackend(line.backend, printer);
#endif
  if (video == VideoChoice::kWindow) throw std::runtime_error("this build has no window back end");
#ifdef GIBBETRY_HAVE_TERMINAL
  // An explicit terminal choice skips the check of standard input and output; an automatic one
  // depends on it.
  if (video == VideoChoice::kTerminal || TerminalAvailable()) return CreateTerminalBackend(line.backend, printer);
#endif
  throw std::runtime_error("there is no display and no terminal to play in (try --video=headless)");
}

int LaunchInteractive(const CommandLine& line, const Program& program) {
  // Declared before the back end, which receives a bare pointer to it, so that it is destroyed
  // after the back end.
  std::unique_ptr<PrinterSink> printer;
  std::unique_ptr<Backend> backend;
  try {
    printer = ChoosePrinter(line.printer);
    backend = CreateInteractiveBackend(line, printer.get());
  } catch (const std::exception& failure) {
    TellUser(failure.what());
    return kFailureExitStatus;
  }
  Machine machine(*backend, MachineSettings{line.folder, line.seed, FatalHint(line)});
  return RunProgram(machine, *backend, program);
}

}  // namespace

int Launch(const CommandLine& line, const Program& program) {
  if (const std::optional<std::string> problem = FolderProblem(line.folder)) {
    TellUser(*problem);
    return kUsageExitStatus;
  }
  if (line.video == VideoChoice::kHeadless) return LaunchHeadless(line, program);
  return LaunchInteractive(line, program);
}

}  // namespace gibbetry
