#include "platform/printer/FilePrinterSink.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/RuntimeError.h"

namespace gibbetry {

namespace {
constexpr mode_t kNewFileMode = 0644;  // the umask is applied by the system
}  // namespace

void FilePrinterSink::Write(std::string_view bytes) {
  if (!fd_.Valid()) {
    fd_ = UniqueFd(::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, kNewFileMode));
    if (!fd_.Valid())
      throw RuntimeError(error::kDeviceFault, "the printer file " + path_.string() + " cannot be opened: " + std::strerror(errno));
  }
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_.Get(), bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0)
      throw RuntimeError(error::kDeviceIoError, "the printer file " + path_.string() + " could not be written: " + std::strerror(errno));
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace gibbetry
