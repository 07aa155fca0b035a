// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/frontends/headless/HeadlessRun.h"

#include <sstream>

#include "platform/frontends/headless/HeadlessFrontEnd.h"
#include "platform/frontends/headless/KeyScript.h"
#include "platform/machine/Machine.h"
#include "platform/printer/Printer.h"

namespace gibbetry {

namespace {

// The printer of a headless run: every byte kept for the result.
class CollectingPrinterSink final : public PrinterSink {
 public:
  void Write(std::string_view bytes) override { printout.append(bytes); }
  std::string printout;
};

}  // namespace

// Rows count from 1; a number outside the dump gives an empty string.
std::string HeadlessResult::Row(int row) const {
  std::istringstream lines(text_dump);
  std::string line;
  for (int i = 1; std::getline(lines, line); ++i)
    if (i == row) return line;
  return {};
}

HeadlessResult RunHeadless(const std::filesystem::path& folder, const HeadlessOptions& options,
                           const Program& program) {
  // The front end reads the script as it goes, so without this pass a bad part near the end would
  // surface only in the middle of a run.
  CheckKeyScript(options.keys);
  CollectingPrinterSink printer;
  HeadlessResult result;
  NoteHeard heard = options.note_heard;
  // The listener writes into `result`, which is declared before the front end and so outlives it.
  if (!heard) heard = [&result](const ScheduledNote& note) { result.notes.push_back(note); };
  HeadlessFrontEnd front_end(KeyScriptReader(options.keys), options.max_seconds, std::move(heard));
  // The machine holds references to the front end and perhaps the printer, so both are declared
  // before it.
  Machine machine(front_end, MachineSettings{folder, options.seed, options.fatal_hint,
                                             options.printer_attached ? &printer : nullptr,
                                             [&front_end] { return front_end.TimeOfDay(); }});
  result.exit_status = RunProgram(machine, front_end, program);
  // This must come before the return: through the default listener it adds the last notes to
  // `result.notes`.
  front_end.FinishNotes();
  result.text_dump = machine.Text().DumpUtf8();
  result.pixels = machine.Pixels();
  result.palette = machine.Colours();
  result.printout = printer.printout;
  result.end_time_s = front_end.NowSeconds();
  return result;
}

}  // namespace gibbetry
