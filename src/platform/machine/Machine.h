// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/ConsoleServices.h"
#include "platform/DeviceServices.h"
#include "platform/RuntimeError.h"
#include "platform/ega/Drawing.h"
#include "platform/ega/Framebuffer.h"
#include "platform/ega/Palette.h"
#include "platform/files/FileChannels.h"
#include "platform/machine/FrontEnd.h"
#include "platform/machine/KeyTraps.h"
#include "platform/machine/RandomSource.h"
#include "platform/machine/TimeOfDay.h"
#include "platform/printer/Printer.h"
#include "platform/sound/Music.h"
#include "platform/sound/NoteQueue.h"
#include "platform/text/TextScreen.h"

namespace gibbetry {

struct MachineSettings {
  std::filesystem::path folder = ".";
  // Replaces the time of day when the game seeds its random source.
  std::optional<std::uint32_t> seed;
  // A line added to the fatal report, such as where the game's files are normally kept.
  std::string fatal_hint;
  // Where the printer's bytes go; none: the printer is not there.
  PrinterSink* printer = nullptr;
  // The time of day that seeds the random source when no seed is given.
  TimeOfDayClock time_of_day = LocalTimeOfDay;
  // How the game's files are locked against other games.
  FileLocker file_locker = LockFileBeside;
};

// The emulated PC that every front end shares: the screen, the keyboard queue and its hot keys,
// timed pauses, the music queue, the printer, the files and the error trap. The front end only
// shows frames, delivers keys, keeps time and sounds notes. The services are in Machine.cpp; the
// error trap and the program's end in MachineErrorTrap.cpp, the keyboard queue and line input in
// MachineKeyboard.cpp, the wait for a file lock in MachineFileLocks.cpp.
class Machine final : public ConsoleServices, public DeviceServices, private InputSink {
 public:
  Machine(FrontEnd& front_end, MachineSettings settings);

  // --- ConsoleServices
  void SetScreen(ScreenMode mode) override;
  void ClearScreen() override;
  void MoveCursor(std::optional<int> row, std::optional<int> column) override;
  void SetColours(std::optional<int> text, std::optional<int> background) override;
  void PrintItem(std::string_view text, LineEnding ending) override;
  void PrintItem(std::int16_t number, LineEnding ending) override;
  void TabTo(int column) override;
  int CursorRow() override;
  int CursorColumn() override;
  std::string LineInput(std::string_view prompt) override;
  std::string PromptedInput(std::string_view prompt) override;
  std::string ReadKeyNow() override;
  void Pause(double seconds) override;
  void ArmKeyTrap(int key, std::function<void()> handler) override;
  void DrawLine(int x1, int y1, int x2, int y2, int colour, LineStyle style) override;
  void DrawEllipse(int x, int y, int radius, int colour, std::optional<double> start_angle,
                   std::optional<double> end_angle, std::optional<double> aspect) override;
  void FloodFill(int x, int y, int colour, int border) override;
  void DrawFigure(std::string_view commands) override;
  double RandomFraction() override;
  void SeedFromClock() override;

  // --- DeviceServices
  void PlayMusic(std::string_view music) override;
  void PrintToPrinter(std::string_view text, LineEnding ending) override;
  void PrintToPrinter(std::int16_t number, LineEnding ending) override;
  void OpenFile(std::string_view name, int channel, FileMode mode) override;
  void CloseAllFiles() override;
  std::string ReadLine(int channel) override;
  std::string ReadTextField(int channel) override;
  std::int16_t ReadNumberField(int channel) override;
  void WriteLine(int channel, std::string_view text) override;
  void WriteLine(int channel, std::int16_t number) override;
  bool AtEndOfFile(int channel) override;
  std::vector<std::string> ReadLines(int channel, int most) override;
  void WriteLines(int channel, const std::vector<std::string>& lines) override;
  bool FileExists(std::string_view name) override;
  std::unique_ptr<FileLockGuard> LockFile(std::string_view name, WaitingNotice notice) override;
  std::unique_ptr<FileLockGuard> LockFileIfPossible(std::string_view name, WaitingNotice notice) override;
  void SetErrorTrap(std::function<void()> handler) override;
  int ErrorNumber() override;
  std::int32_t ErrorLine() override;
  std::string ErrorFileName() override;
  [[noreturn]] void RaiseError(int number, std::string detail, std::string file_name) override;
  [[noreturn]] void RetryFailedStep() override;
  [[noreturn]] void EndProgram() override;
  [[noreturn]] void RestartProgram() override;

  // --- For the program runner and the front ends
  // What a restart leaves: no open file, no trap, no error trap, no music, default settings.
  // The screen and the keys already typed stay.
  void ResetForRestart();
  // Output not yet put in place is dropped (the run was stopped from outside).
  void AbandonFiles();
  ScreenView View() const;
  const TextScreen& Text() const { return text_; }
  const ega::Framebuffer& Pixels() const { return framebuffer_; }
  const ega::Palette& Colours() const { return palette_; }
  // Shows a failure before the error trap was armed (or inside it): the message and where, and
  // the end of the program with exit status 1; the front end keeps that screen until a key.
  [[noreturn]] void FatalReport(const RuntimeError& failure);

 private:
  struct RetryRequested {};

  void KeyPressed(KeyPress key) override;
  // Every service call starts here: pending hot keys are served unless they are held.
  void StepBoundary();
  bool TrapsHeld() const;
  // Runs one service operation; a run-time error goes to the error trap, which may retry it.
  template <class Operation>
  decltype(auto) Guarded(Operation&& operation);
  void OnRuntimeError(const RuntimeError& failure);
  [[noreturn]] void Fail(int number, std::string detail);

  void Changed() { ++screen_version_; }
  void PresentIfChanged();
  // Blocks until the keyboard queue holds a key (line input).
  KeyPress WaitForKey();
  // One edited line at the cursor, shown with the typing cursor.
  std::string ReadTypedLine();
  // Lets time pass until `time_s`; keys pressed meanwhile are queued but do not end it.
  void SleepUntil(double time_s);
  void QueueNote(const ParsedNote& note);
  void ResetMusic();

  // The screen as it was before a notice was put over it.
  struct CoveredScreen {
    ega::Framebuffer pixels;
    TextScreen text;
  };
  // Takes the file's lock, waiting a few seconds at most while another process holds it, with
  // the notice on the screen meanwhile; the screen is put back when the wait ends.
  std::unique_ptr<FileLockGuard> WaitForLock(std::string_view name, WaitingNotice notice);
  CoveredScreen ShowNotice(WaitingNotice notice);
  void Uncover(const CoveredScreen& covered);
  // Lets time pass until `time_s` on the front end's clock, and as long in real time.
  void WaitForOtherProcess(double time_s);

  FrontEnd& front_end_;
  MachineSettings settings_;
  ega::Framebuffer framebuffer_;
  ega::Palette palette_;
  ega::Pen pen_;
  TextScreen text_;
  std::uint64_t screen_version_ = 1;
  std::uint64_t presented_version_ = 0;
  bool typing_ = false;

  std::deque<KeyPress> keyboard_;  // at most kKeysHeldAhead keys
  std::uint64_t presses_ = 0;      // every press kept, hot keys included: what ends a pause
  std::uint64_t steps_ = 0;        // service calls begun
  // The step of the last key read that found no key, and the presses up to it.
  std::optional<std::uint64_t> empty_read_step_;
  std::uint64_t empty_read_presses_ = 0;
  KeyTraps traps_;

  RandomSource random_;
  MusicSettings music_;
  NoteQueue notes_;
  Printer printer_;
  FileChannels files_;
  int locks_held_ = 0;  // file locks given out and not yet released: hot keys wait meanwhile

  std::function<void()> error_trap_;
  bool in_error_handler_ = false;
  int error_number_ = 0;
  std::string error_file_name_;
  std::string error_detail_;  // what exactly failed, for the player's report on stderr
};

template <class Operation>
decltype(auto) Machine::Guarded(Operation&& operation) {
  for (;;) {
    try {
      return operation();
    } catch (const RuntimeError& failure) {
      OnRuntimeError(failure);  // returns only when the handler asked for a retry
    }
  }
}

}  // namespace gibbetry
