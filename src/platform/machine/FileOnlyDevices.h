// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/DeviceServices.h"
#include "platform/RuntimeError.h"
#include "platform/files/FileChannels.h"

namespace gibbetry {

// The file half of DeviceServices, for programs that read and write the game's files with the
// game's own code but run no game (the word list tool, the page's making of a word list): files
// go through FileChannels in one folder, and a refusal raised by that code is thrown as a
// RuntimeError for the program to report. There is no speaker, printer or error trap; asking
// for them is a fault in the program.
class FileOnlyDevices final : public DeviceServices {
 public:
  explicit FileOnlyDevices(std::filesystem::path folder, FileLocker locker = LockFileBeside)
      : files_(std::move(folder), std::move(locker)) {}

  void OpenFile(std::string_view name, int channel, FileMode mode) override { files_.Open(name, channel, mode); }
  void CloseAllFiles() override { files_.CloseAll(); }
  std::string ReadLine(int channel) override { return files_.ReadLine(channel); }
  std::string ReadTextField(int channel) override { return files_.ReadTextField(channel); }
  std::int16_t ReadNumberField(int channel) override { return files_.ReadNumberField(channel); }
  void WriteLine(int channel, std::string_view text) override { files_.WriteLine(channel, text); }
  void WriteLine(int channel, std::int16_t number) override { files_.WriteLine(channel, number); }
  bool AtEndOfFile(int channel) override { return files_.AtEndOfFile(channel); }
  std::vector<std::string> ReadLines(int channel, int most) override { return files_.ReadLines(channel, most); }
  void WriteLines(int channel, const std::vector<std::string>& lines) override { files_.WriteLines(channel, lines); }
  bool FileExists(std::string_view name) override { return files_.Exists(name); }
  // Nothing here waits for a lock that another program holds.
  std::unique_ptr<FileLockGuard> LockFile(std::string_view name, WaitingNotice) override {
    return files_.Lock(name, [] { return false; });
  }
  std::unique_ptr<FileLockGuard> LockFileIfPossible(std::string_view name, WaitingNotice notice) override {
    try {
      return LockFile(name, notice);
    } catch (const RuntimeError&) {
      return nullptr;
    }
  }
  [[noreturn]] void RaiseError(int number, std::string detail, std::string file_name) override;

  void PlayMusic(std::string_view music) override;
  void PrintToPrinter(std::string_view text, LineEnding ending) override;
  void PrintToPrinter(std::int16_t number, LineEnding ending) override;
  void SetErrorTrap(std::function<void()> handler) override;
  int ErrorNumber() override;
  std::int32_t ErrorLine() override;
  std::string ErrorFileName() override;
  [[noreturn]] void RetryFailedStep() override;
  [[noreturn]] void EndProgram() override;
  [[noreturn]] void RestartProgram() override;

 private:
  FileChannels files_;
};

}  // namespace gibbetry
