// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/RuntimeError.h"

namespace gibbetry {

// Turns an error number into its message text. Each result views a string literal, so it stays
// valid for the whole run and the caller owns nothing. The function neither throws nor returns an
// empty text, which lets it be called while another failure is being reported. For example, 25 (a
// device fault) gives "Device fault".
std::string_view ErrorMessage(int number) {
  switch (number) {
    case error::kIllegalFunctionCall: return "Illegal function call";
    case error::kOverflow: return "Overflow";
    case error::kResumeWithoutError: return "RESUME without error";
    case error::kDeviceTimeout: return "Device timeout";
    case error::kDeviceFault: return "Device fault";
    case error::kOutOfPaper: return "Out of paper";
    case error::kBadFileNameOrNumber: return "Bad file name or number";
    case error::kFileNotFound: return "File not found";
    case error::kBadFileMode: return "Bad file mode";
    case error::kFileAlreadyOpen: return "File already open";
    case error::kDeviceIoError: return "Device I/O error";
    case error::kDiskFull: return "Disk full";
    case error::kInputPastEndOfFile: return "Input past end of file";
    case error::kBadFileName: return "Bad file name";
    case error::kPermissionDenied: return "Permission denied";
    case error::kDiskNotReady: return "Disk not ready";
    case error::kPathNotFound: return "Path not found";
    // Catches every number without a case above, zero and negative ones included.
    default: return "Unprintable error";
  }
}

}  // namespace gibbetry
