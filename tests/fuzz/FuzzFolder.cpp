// SPDX-License-Identifier: GPL-2.0-or-later
#include "FuzzFolder.h"

#include <fstream>

#include "TestFolder.h"

namespace gibbetry::fuzz {

const std::filesystem::path& FuzzFolder() {
  // Built on the first call and destroyed at normal exit; an abort skips that removal.
  static const testing_support::TestFolder folder;
  return folder.Path();
}

void PutFile(std::string_view name, std::string_view bytes) {
  std::ofstream out(FuzzFolder() / name, std::ios::binary | std::ios::trunc);
  // The stream closes on return, which flushes the bytes before a reader opens the file.
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace gibbetry::fuzz
