#include "platform/backends/Launch.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "platform/backends/PrinterChoice.h"
#include "platform/backends/headless/HeadlessRun.h"
#include "platform/backends/headless/KeyScript.h"
#include "platform/core/Machine.h"
#include "platform/ega/PngFile.h"
#ifdef GIBBETRY_HAVE_SDL
#include "platform/backends/sdl/SdlBackend.h"
#endif
#ifdef GIBBETRY_HAVE_TERMINAL
#include "platform/backends/terminal/TerminalBackend.h"
#endif

namespace gibbetry {

namespace {

constexpr int kUsageExitStatus = 2;
constexpr const char* kWordListName = "GIBBETRY.WDS";

std::string FatalHint(const CommandLine& line) {
  if (std::filesystem::exists(line.folder / kWordListName)) return {};
  return "The game plays in the folder it is started in (or --dir=FOLDER), which must hold " +
         std::string(kWordListName) + "; the gibbetry-play launcher keeps one in ~/.local/share/gibbetry.";
}

std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the key file " + path.string());
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

void WriteTextFile(const std::filesystem::path& path, const std::string& text, std::ios::openmode mode) {
  std::ofstream out(path, std::ios::binary | mode);
  out << text;
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string SoundLog(const std::vector<ScheduledNote>& notes) {
  std::string log;
  char line[96];
  for (const ScheduledNote& note : notes) {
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
    std::string keys = line.keys_file ? ReadWholeFile(*line.keys_file) : line.keys.value_or("");
    if (line.keys_file) std::erase_if(keys, [](char c) { return c == '\r' || c == '\n'; });
    options.keys = std::move(keys);
    ParseKeyScript(options.keys);
  } catch (const std::exception& failure) {
    std::cerr << "gibbetry: " << failure.what() << '\n';
    return kUsageExitStatus;
  }
  const HeadlessResult result = RunHeadless(line.folder, options, program);
  try {
    if (line.screenshot) ega::WritePng(line.screenshot->string(), result.pixels, result.palette);
    if (line.text_dump) WriteTextFile(*line.text_dump, result.text_dump, std::ios::trunc);
    if (line.sound_log) WriteTextFile(*line.sound_log, SoundLog(result.notes), std::ios::trunc);
    if (line.printer) WriteTextFile(*line.printer, result.printout, std::ios::app);
  } catch (const std::exception& failure) {
    std::cerr << "gibbetry: " << failure.what() << '\n';
  }
  return result.exit_status;
}

bool DisplayAvailable() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }
bool TerminalAvailable() { return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO); }

std::unique_ptr<Backend> CreateInteractiveBackend(const CommandLine& line, PrinterSink* printer) {
  VideoChoice video = line.video;
#ifdef GIBBETRY_HAVE_SDL
  if (video == VideoChoice::kAutomatic && DisplayAvailable()) {
    try {
      return CreateSdlBackend(line.backend, printer);
    } catch (const std::exception& failure) {
      if (!TerminalAvailable()) throw;
      std::cerr << "gibbetry: " << failure.what() << "; playing in the terminal\n";
    }
  }
  if (video == VideoChoice::kWindow) return CreateSdlBackend(line.backend, printer);
#endif
  if (video == VideoChoice::kWindow) throw std::runtime_error("this build has no window back end");
#ifdef GIBBETRY_HAVE_TERMINAL
  if (video == VideoChoice::kTerminal || TerminalAvailable()) return CreateTerminalBackend(line.backend, printer);
#endif
  throw std::runtime_error("there is no display and no terminal to play in (try --video=headless)");
}

int LaunchInteractive(const CommandLine& line, const Program& program) {
  std::unique_ptr<PrinterSink> printer;
  std::unique_ptr<Backend> backend;
  try {
    printer = ChoosePrinter(line.printer);
    backend = CreateInteractiveBackend(line, printer.get());
  } catch (const std::exception& failure) {
    std::cerr << "gibbetry: " << failure.what() << '\n';
    return 1;
  }
  Machine machine(*backend, MachineSettings{line.folder, line.seed, FatalHint(line)});
  return RunProgram(machine, *backend, program);
}

}  // namespace

int Launch(const CommandLine& line, const Program& program) {
  if (!std::filesystem::is_directory(line.folder)) {
    std::cerr << "gibbetry: the folder " << line.folder << " does not exist\n";
    return kUsageExitStatus;
  }
  if (line.video == VideoChoice::kHeadless) return LaunchHeadless(line, program);
  return LaunchInteractive(line, program);
}

}  // namespace gibbetry
