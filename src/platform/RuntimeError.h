// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

namespace gibbetry {

// The run-time error numbers that this game can meet.
namespace error {
inline constexpr int kIllegalFunctionCall = 5;
inline constexpr int kOverflow = 6;
inline constexpr int kResumeWithoutError = 20;
inline constexpr int kDeviceTimeout = 24;
inline constexpr int kDeviceFault = 25;
inline constexpr int kOutOfPaper = 27;
inline constexpr int kBadFileNameOrNumber = 52;
inline constexpr int kFileNotFound = 53;
inline constexpr int kBadFileMode = 54;
inline constexpr int kFileAlreadyOpen = 55;
inline constexpr int kDeviceIoError = 57;
inline constexpr int kDiskFull = 61;
inline constexpr int kInputPastEndOfFile = 62;
inline constexpr int kBadFileName = 64;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kDiskNotReady = 71;
inline constexpr int kPathNotFound = 76;
}  // namespace error

// The run-time's message for an error number ("Unprintable error" for unknown ones).
std::string_view ErrorMessage(int number);

// A failed service operation. `detail` says, for a person, what exactly failed
// (for a file: its name and the folder), and is shown by the fatal report.
class RuntimeError : public std::runtime_error {
 public:
  RuntimeError(int number, std::string detail, std::string file_name = {})
      : std::runtime_error(detail), number_(number), detail_(std::move(detail)), file_name_(std::move(file_name)) {}
  int Number() const { return number_; }
  const std::string& Detail() const { return detail_; }
  // The game-level file name (such as "GIBBETRY.HI") of a failed file operation, else empty.
  const std::string& FileName() const { return file_name_; }

 private:
  int number_;
  std::string detail_;
  std::string file_name_;
};

}  // namespace gibbetry
