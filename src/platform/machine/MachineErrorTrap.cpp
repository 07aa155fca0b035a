// SPDX-License-Identifier: GPL-2.0-or-later
// The machine's step boundaries, where the hot keys are served; its error trap, which a failed
// service reaches; and the program's end and restart, which leave the game's flow by the
// exceptions of ProgramControl.h.
#include "platform/machine/Machine.h"

#include <utility>

#include "platform/ProgramControl.h"
#include "platform/text/UserMessage.h"

namespace gibbetry {

namespace {
constexpr int kFailureExitStatus = 1;
}  // namespace

bool Machine::TrapsHeld() const { return in_error_handler_ || files_.AnyOpen() || locks_held_ > 0; }

void Machine::StepBoundary() {
  ++steps_;
  if (!TrapsHeld()) traps_.ServePending();
}

void Machine::OnRuntimeError(const RuntimeError& failure) {
  if (!error_trap_ || in_error_handler_) FatalReport(failure);
  error_number_ = failure.Number();
  error_file_name_ = failure.FileName();
  error_detail_ = failure.Detail();
  in_error_handler_ = true;
  try {
    const std::function<void()> handler = error_trap_;
    handler();
  } catch (const RetryRequested&) {
    in_error_handler_ = false;
    return;
  } catch (...) {
    in_error_handler_ = false;
    throw;
  }
  // A handler that neither retries nor ends the program has nowhere to go back to: the run
  // ends as a failure.
  EndProgram();
}

void Machine::Fail(int number, std::string detail) { throw RuntimeError(number, std::move(detail)); }

void Machine::RaiseError(int number, std::string detail, std::string file_name) {
  StepBoundary();
  // An error raised by the game itself has no service step to run again, so a retry ends too.
  OnRuntimeError(RuntimeError(number, std::move(detail), std::move(file_name)));
  EndProgram();
}

void Machine::SetErrorTrap(std::function<void()> handler) {
  StepBoundary();
  error_trap_ = std::move(handler);
}

int Machine::ErrorNumber() { return error_number_; }
std::int32_t Machine::ErrorLine() { return 0; }
std::string Machine::ErrorFileName() { return error_file_name_; }

void Machine::RetryFailedStep() {
  if (!in_error_handler_)
    FatalReport(RuntimeError(error::kResumeWithoutError, "a retry was asked for outside the error trap"));
  throw RetryRequested{};
}

void Machine::EndProgram() {
  // The game closes its files before it ends; output still open here is unfinished and is
  // dropped, so that no file is ever left half-written.
  files_.AbandonAll();
  // Ended from inside the error trap (the error screen), the run failed: the screen shows only
  // the error's number, so the player is also told what exactly failed.
  const bool failed = in_error_handler_;
  if (failed)
    TellUser("error " + std::to_string(error_number_) + " (" + std::string(ErrorMessage(error_number_)) +
             "): " + error_detail_);
  try {
    printer_.Flush();
  } catch (const RuntimeError& failure) {
    TellUser("the last printout was lost: " + failure.Detail());
  }
  PresentIfChanged();
  throw ProgramEnded{failed ? kFailureExitStatus : 0};
}

void Machine::RestartProgram() {
  files_.AbandonAll();
  throw ProgramRestarted{};
}

void Machine::ResetForRestart() {
  files_.AbandonAll();
  traps_.DisarmAll();
  error_trap_ = nullptr;
  in_error_handler_ = false;
  error_number_ = 0;
  error_file_name_.clear();
  error_detail_.clear();
  ResetMusic();
  pen_ = ega::Pen{};
}

void Machine::AbandonFiles() { files_.AbandonAll(); }

void Machine::ResetMusic() {
  front_end_.Silence();
  notes_.Clear();
  music_ = MusicSettings{};
}

void Machine::FatalReport(const RuntimeError& failure) {
  in_error_handler_ = true;  // no hot key is served from here on
  // Also before the game sets its error trap (while it reads its word list, say), the front end
  // can tell which file failed and how.
  error_number_ = failure.Number();
  error_file_name_ = failure.FileName();
  files_.AbandonAll();
  const std::string message(ErrorMessage(failure.Number()));
  TellUser(message + ": " + failure.Detail());
  if (!settings_.fatal_hint.empty()) TellUser(settings_.fatal_hint);

  if (text_.Column() != 1) text_.NewLine();
  text_.Print(message, LineEnding::kLineEnd);
  text_.Print(failure.Detail(), LineEnding::kLineEnd);
  if (!settings_.fatal_hint.empty()) text_.Print(settings_.fatal_hint, LineEnding::kLineEnd);
  text_.Print("Hit any key to return to system", LineEnding::kLineEnd);
  Changed();
  PresentIfChanged();
  // The wait for that key is the front end's: it keeps the program's last screen until a key.
  throw ProgramEnded{kFailureExitStatus};
}

}  // namespace gibbetry
