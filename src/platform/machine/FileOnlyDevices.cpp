// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/machine/FileOnlyDevices.h"

#include <stdexcept>

#include "platform/RuntimeError.h"

namespace gibbetry {

namespace {

// Throws std::logic_error, not RuntimeError, so a caller that catches RuntimeError to report a
// file's refusal does not take a misplaced call for one. Being [[noreturn]], it lets the methods
// below that return a number or a string end without a return statement.
[[noreturn]] void NotInTheTool(const char* service) {
  throw std::logic_error(std::string("a program of files alone has no ") + service);
}

}  // namespace

// Throws at once, as there is no trap to hand the error to; the caller's catch of RuntimeError
// gets the number, detail and file name.
void FileOnlyDevices::RaiseError(int number, std::string detail, std::string file_name) {
  throw RuntimeError(number, std::move(detail), std::move(file_name));
}

void FileOnlyDevices::PlayMusic(std::string_view) { NotInTheTool("speaker"); }
void FileOnlyDevices::PrintToPrinter(std::string_view, LineEnding) { NotInTheTool("printer"); }
void FileOnlyDevices::PrintToPrinter(std::int16_t, LineEnding) { NotInTheTool("printer"); }
void FileOnlyDevices::SetErrorTrap(std::function<void()>) { NotInTheTool("error trap"); }
int FileOnlyDevices::ErrorNumber() { NotInTheTool("error trap"); }
std::int32_t FileOnlyDevices::ErrorLine() { NotInTheTool("error trap"); }
std::string FileOnlyDevices::ErrorFileName() { NotInTheTool("error trap"); }
void FileOnlyDevices::RetryFailedStep() { NotInTheTool("error trap"); }
void FileOnlyDevices::EndProgram() { NotInTheTool("program to end"); }
void FileOnlyDevices::RestartProgram() { NotInTheTool("program to restart"); }

}  // namespace gibbetry
