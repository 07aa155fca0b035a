// SPDX-License-Identifier: GPL-2.0-or-later
#include "screens/ErrorScreen.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "highscores/HighScoreFile.h"
#include "platform/RuntimeError.h"

namespace gibbetry {

namespace {

constexpr int kReportRow = 24;

// Whom to tell. Every detail is made up: 555-01xx numbers are kept for fiction.
constexpr auto kContactBlock = std::to_array<const char*>({
    "If you can, please call me at (555) 555-0147 and ask for either",
    "Marty or Dale, we'll be glad to hear about it.",
    "You can also write me at the address below.",
    "",
    "     Marty Noosebaum",
    "     42 Trapdoor Lane",
    "     Ropewell Falls, Nowhereshire",
    "     The Republic of Gibbetania",
    "     ZZ0 0ZZ",
});

// The number format of the screen (a space or minus sign, the digits, a space) for the 32-bit
// line number, which is wider than the screen's own integers.
std::string LineNumberText(std::int32_t line) {
  return (line < 0 ? "-" : " ") + std::to_string(std::llabs(line)) + " ";
}

void PrintLine(ConsoleServices& console, std::string_view text) { console.PrintItem(text, LineEnding::kLineEnd); }

}  // namespace

void HandleRuntimeError(Game& game) {
  ConsoleServices& console = game.console;
  DeviceServices& devices = game.devices;
  // A missing high-score file is the one failure the game mends: it writes the default table
  // and opens the file again, and the interrupted read goes on without a word on the screen.
  if (devices.ErrorNumber() == error::kFileNotFound && devices.ErrorFileName() == kHighScoreFileName) {
    WriteDefaultHighScoreFile(game);
    devices.RetryFailedStep();
  }
  // The report is drawn over whatever is on the screen, in the current colours; each line end
  // at the bottom row scrolls the picture up.
  console.MoveCursor(kReportRow, 1);
  PrintLine(console, "");
  PrintLine(console, "");
  PrintLine(console, "Unrecoverable error!  <curse><swear> >8{");
  console.PrintItem("ERROR NUMBER:", LineEnding::kNone);
  console.PrintItem(static_cast<std::int16_t>(devices.ErrorNumber()), LineEnding::kLineEnd);
  console.PrintItem("ERROR LINE  :", LineEnding::kNone);
  PrintLine(console, LineNumberText(devices.ErrorLine()));
  PrintLine(console, "Please jot down this information and inform the programmer.");
  for (const char* line : kContactBlock) PrintLine(console, line);
  devices.EndProgram();
  // Never reached: EndProgram is [[noreturn]], but GCC does not apply that to a virtual call and
  // would warn that this function returns.
  std::abort();
}

}  // namespace gibbetry
