// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ConsoleServices.h"

namespace gibbetry {

enum class FileMode { kInput, kOutput };

// What is shown while a lock that another game holds is waited for: `text`, from column 1 of the
// text row `row`, in white.
struct WaitingNotice {
  std::string_view text;
  int row = 1;
};

// Held for as long as it lives: an exclusive lock shared with every other game in the folder.
class FileLockGuard {
 public:
  virtual ~FileLockGuard() = default;
};

// The speaker, printer, disk files and run-time error handling as the game sees them.
// Every call is a step boundary, as for ConsoleServices.
class DeviceServices {
 public:
  virtual ~DeviceServices() = default;

  // Music strings: MB, T n, O n, L n, notes A to G, blanks ignored. Background strings return
  // at once; a full note queue makes the call wait for room.
  virtual void PlayMusic(std::string_view music) = 0;

  // As PrintItem on an 80-column printer whose line end is CR LF.
  virtual void PrintToPrinter(std::string_view text, LineEnding ending) = 0;
  virtual void PrintToPrinter(std::int16_t number, LineEnding ending) = 0;

  // A file of the game's folder on a numbered channel; output creates it anew. What is
  // written reaches the file, whole, when the channel is closed.
  virtual void OpenFile(std::string_view name, int channel, FileMode mode) = 0;
  virtual void CloseAllFiles() = 0;
  virtual std::string ReadLine(int channel) = 0;
  virtual std::string ReadTextField(int channel) = 0;
  virtual std::int16_t ReadNumberField(int channel) = 0;
  virtual void WriteLine(int channel, std::string_view text) = 0;
  virtual void WriteLine(int channel, std::int16_t number) = 0;
  virtual bool AtEndOfFile(int channel) = 0;
  // The next lines of an input channel, each as ReadLine gives it, `most` at most: fewer when the
  // file ends first, none at its end. One call for them all, so that a long list is one step.
  virtual std::vector<std::string> ReadLines(int channel, int most) = 0;
  // Every line, as WriteLine writes it, in one call.
  virtual void WriteLines(int channel, const std::vector<std::string>& lines) = 0;
  // Whether the named file is there to be opened.
  virtual bool FileExists(std::string_view name) = 0;
  // Holds the lock of the named file against other games in the same folder, for an operation
  // that writes the file. While another game holds it, `notice` is shown and the wait
  // lasts a few seconds at most; a lock that cannot be had then, or whose lock file cannot be
  // opened, is a run-time error (70). In a folder where the player may not make files nothing
  // can be written, and the guard holds no lock.
  virtual std::unique_ptr<FileLockGuard> LockFile(std::string_view name, WaitingNotice notice) = 0;
  // The same for an operation that only reads (or writes a missing file only under the lock):
  // null wherever the lock is not had, a folder the player may not make files in included.
  virtual std::unique_ptr<FileLockGuard> LockFileIfPossible(std::string_view name, WaitingNotice notice) = 0;

  // A later run-time error abandons the failing step and runs the handler, which ends with
  // RetryFailedStep or EndProgram.
  virtual void SetErrorTrap(std::function<void()> handler) = 0;
  virtual int ErrorNumber() = 0;
  virtual std::int32_t ErrorLine() = 0;
  // The game's name of the file whose operation failed ("GIBBETRY.HI"), or empty.
  virtual std::string ErrorFileName() = 0;
  // Raises a run-time error of the game's own, with a message for the fatal report; `file_name`
  // names the game's file whose contents it refuses (ErrorFileName then gives it), or is empty.
  [[noreturn]] virtual void RaiseError(int number, std::string detail, std::string file_name) = 0;
  [[noreturn]] virtual void RetryFailedStep() = 0;
  [[noreturn]] virtual void EndProgram() = 0;
  [[noreturn]] virtual void RestartProgram() = 0;
};

}  // namespace gibbetry
