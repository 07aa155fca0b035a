// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/Launch.h"

#include <functional>
#include <memory>
#include <optional>

#include "app/FrontEndChoice.h"
#include "app/LaunchFiles.h"
#include "app/PrinterChoice.h"
#include "app/SoundLog.h"
#include "platform/ega/PngFile.h"
#include "platform/frontends/headless/HeadlessRun.h"
#include "platform/frontends/headless/KeyScript.h"
#include "platform/machine/Machine.h"
#include "platform/text/UserMessage.h"

namespace gibbetry {

namespace {

// Runs the program as a parsed command line asks and turns the outcome into an exit status. Launch
// checks the folder first, then takes one of two ways. A headless run has its key script checked
// beforehand and its results written afterwards from what RunHeadless returned; an interactive run
// builds a printer and a front end and puts a Machine on top of them. Setup failures that arrive
// as exceptions are told to the user and become a status.
constexpr int kFailureExitStatus = 1;
constexpr int kUsageExitStatus = 2;
constexpr const char* kWordListName = "GIBBETRY.WDS";

std::string FatalHint(const CommandLine& line) {
  // Anything in the word list's place (a link that leads nowhere included) gets its own report.
  std::error_code failure;
  // The error_code overload keeps a failed lookup from throwing. The file then counts as absent,
  // and the hint is given.
  if (std::filesystem::exists(std::filesystem::symlink_status(line.folder / kWordListName, failure))) return {};
  return "The game plays in the folder it is started in (or --dir=FOLDER), which must hold " +
         std::string(kWordListName) + "; the gibbetry-play launcher keeps one in ~/.local/share/gibbetry.";
}

int LaunchHeadless(const CommandLine& line, const Program& program) {
  HeadlessOptions options;
  options.seed = line.seed;
  options.max_seconds = line.max_seconds;
  options.printer_attached = line.printer.has_value();
  options.fatal_hint = FatalHint(line);
  try {
    // ParseCommandLine lets only one of the two through; with neither, the script is empty.
    std::string keys = line.keys_file ? ReadKeyFile(*line.keys_file) : line.keys.value_or("");
    // Done before the check, so a script file may be broken into lines anywhere, even inside a
    // braced key name. Text from --keys is left as it is.
    if (line.keys_file) std::erase_if(keys, [](char c) { return c == '\r' || c == '\n'; });
    options.keys = std::move(keys);
    CheckKeyScript(options.keys);
  } catch (const std::exception& failure) {
    TellUser(failure.what());
    return kUsageExitStatus;
  }
  std::optional<SoundLog> sound_log;
  if (line.sound_log) {
    sound_log.emplace();
    // The callback holds a reference to sound_log, which therefore has to outlive RunHeadless.
    options.note_heard = [&sound_log](const ScheduledNote& note) { sound_log->Add(note); };
  }
  const HeadlessResult result = RunHeadless(line.folder, options, program);
  // Every result is written that can be; one that cannot makes the run a failure.
  int exit_status = result.exit_status;
  const auto write = [&](const std::function<void()>& write_one) {
    try {
      write_one();
    } catch (const std::exception& failure) {
      TellUser(failure.what());
      // Replaces the status of the run itself, even a 3 for passing the time bound. The remaining
      // results are still tried.
      exit_status = kFailureExitStatus;
    }
  };
  if (line.screenshot) write([&] { ega::WritePng(line.screenshot->string(), result.pixels, result.palette); });
  if (line.text_dump) write([&] { WriteResultFile(*line.text_dump, result.text_dump, false); });
  if (line.sound_log) write([&] { sound_log->WriteTo(*line.sound_log); });
  // The printout is appended to its file, while the other results replace theirs.
  if (line.printer) write([&] { WriteResultFile(*line.printer, result.printout, true); });
  return exit_status;
}

int LaunchInteractive(const CommandLine& line, const Program& program) {
  // The machine below gets a bare pointer to the printer and a reference to the front end. Both
  // are declared before it so that they are destroyed after it. The printer may be null.
  std::unique_ptr<PrinterSink> printer;
  std::unique_ptr<FrontEnd> front_end;
  try {
    printer = ChoosePrinter(line.printer);
    front_end = CreateFrontEnd(FrontEnds(), line.video, line.front_end);
  } catch (const std::exception& failure) {
    TellUser(failure.what());
    return kFailureExitStatus;
  }
  Machine machine(*front_end, MachineSettings{line.folder, line.seed, FatalHint(line), printer.get(), LocalTimeOfDay});
  return RunProgram(machine, *front_end, program);
}

}  // namespace

int Launch(const CommandLine& line, const Program& program) {
  if (const std::optional<std::string> problem = FolderProblem(line.folder)) {
    TellUser(*problem);
    return kUsageExitStatus;
  }
  if (line.Headless()) return LaunchHeadless(line, program);
  return LaunchInteractive(line, program);
}

}  // namespace gibbetry
