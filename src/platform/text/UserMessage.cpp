// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/text/UserMessage.h"

#include <cstdio>
#include <string>

#include "platform/text/PrintableText.h"

namespace gibbetry {

// Through stdio rather than iostreams: a program that never uses a stream need not set them and
// their locale up at its start, which costs a quarter of a megabyte.
void TellUser(std::string_view message) {
  const std::string line = UserMessageLine(message);
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

}  // namespace gibbetry
