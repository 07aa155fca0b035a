// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/printer/FilePrinterSink.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/RuntimeError.h"
#include "platform/files/WriteAll.h"

namespace gibbetry {

namespace {
// Appends printer bytes through one descriptor that the first Write opens and later ones reuse. A
// failed open throws with the descriptor still invalid, so the next Write tries again.
constexpr mode_t kNewFileMode = 0644;  // the umask is applied by the system
}  // namespace

void FilePrinterSink::Write(std::string_view bytes) {
  if (!fd_.Valid()) {
    // O_APPEND puts each write at the file's current end, even when another process has added to
    // it meanwhile.
    fd_ = UniqueFd(::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, kNewFileMode));
    if (!fd_.Valid())
      throw RuntimeError(error::kDeviceFault,
                         "the printer file " + path_.string() + " cannot be opened: " + std::strerror(errno));
  }
  if (const int failure = WriteAll(fd_.Get(), bytes); failure != 0)
    throw RuntimeError(error::kDeviceIoError,
                       "the printer file " + path_.string() + " could not be written: " + std::strerror(failure));
}

}  // namespace gibbetry
