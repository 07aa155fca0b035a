/*
 * Runs a program without a window and gathers everything it left behind into one result. The key
 * script, time limit and optional printer go into the back end, the machine is built on that back
 * end, and after the run the result is filled from both.
 */
#include "platform/backends/headless/HeadlessRun.h"

#include <sstream>

#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/backends/headless/KeyScript.h"
#include "platform/core/Machine.h"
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

// Rows count from 1, and the dump is read again from its start on each call. A row below 1 or past
// the last line gives an empty string.
std::string HeadlessResult::Row(int row) const {
  std::istringstream lines(text_dump);
  std::string line;
  for (int i = 1; std::getline(lines, line); ++i)
    if (i == row) return line;
  return {};
}

HeadlessResult RunHeadless(const std::filesystem::path& folder, const HeadlessOptions& options,
                           const Program& program) {
  CollectingPrinterSink printer;
  // A null printer stands for none attached, and printout then stays empty.
  HeadlessBackend backend(ParseKeyScript(options.keys), options.max_seconds,
                          options.printer_attached ? &printer : nullptr);
  Machine machine(backend, MachineSettings{folder, options.seed, options.fatal_hint});
  HeadlessResult result;
  result.exit_status = RunProgram(machine, backend, program);
  // Machine, back end and printer are locals that end with this call, so the result has to take
  // what it needs here.
  result.text_dump = machine.Text().DumpUtf8();
  result.pixels = machine.Pixels();
  result.palette = machine.Colours();
  result.notes = backend.Notes();
  result.printout = printer.printout;
  result.end_time_s = backend.NowSeconds();
  return result;
}

}  // namespace gibbetry
