// SPDX-License-Identifier: GPL-2.0-or-later
// The line and field readers of the file channels: any file reads to its end without fault,
// every read takes something, a number field beyond 16 bits is error 6 and nothing else fails;
// read by lines alone, the file gives exactly the lines that its CRs, LFs and 1Ah byte make.
#include <string>
#include <vector>

#include "FuzzFolder.h"
#include "FuzzTargets.h"
#include "platform/RuntimeError.h"
#include "platform/files/FileChannels.h"

namespace gibbetry::fuzz {

namespace {

constexpr const char* kFileName = "FUZZ.TXT";
constexpr int kChannel = 1;

enum class Read { kLine, kTextField, kNumberField, kLineAgain };

// The lines as the game's file rules make them: each ends at a CR, an LF right after the CR
// belongs to the line end, a 1Ah byte ends the file, and a last line needs no line end.
std::vector<std::string> ExpectedLines(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find('\x1A'));
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t end = bytes.find('\r', at);
    if (end == std::string_view::npos) {
      lines.emplace_back(bytes.substr(at));
      break;
    }
    lines.emplace_back(bytes.substr(at, end - at));
    at = end + 1;
    if (at < bytes.size() && bytes[at] == '\n') ++at;
  }
  return lines;
}

}  // namespace

void FuzzFileReaders(std::string_view input) {
  if (input.empty()) return;
  // The first byte chooses the kind of each read in turn, two bits at a time; 0 reads lines only.
  const auto pattern = static_cast<unsigned char>(input.front());
  const std::string_view content = input.substr(1);
  PutFile(kFileName, content);

  FileChannels files(FuzzFolder());
  files.Open(kFileName, kChannel, FileMode::kInput);
  std::vector<std::string> lines;
  // Each read takes at least one byte, so the file ends within this many reads.
  const std::size_t most_reads = content.size() + 1;
  std::size_t reads = 0;
  for (; !files.AtEndOfFile(kChannel); ++reads) {
    FuzzCheck(reads < most_reads, "every read takes at least one byte");
    const auto kind = static_cast<Read>((pattern >> (2 * (reads % 4))) & 3);
    try {
      switch (kind) {
        case Read::kLine:
        case Read::kLineAgain: {
          std::string line = files.ReadLine(kChannel);
          FuzzCheck(line.find('\r') == std::string::npos && line.find('\x1A') == std::string::npos,
                    "a line holds neither its CR nor the end-of-file byte");
          lines.push_back(std::move(line));
          break;
        }
        case Read::kTextField: {
          const std::string field = files.ReadTextField(kChannel);
          FuzzCheck(field.find('\r') == std::string::npos, "a text field never holds a CR");
          break;
        }
        case Read::kNumberField: files.ReadNumberField(kChannel); break;
      }
    } catch (const RuntimeError& failure) {
      FuzzCheck(kind == Read::kNumberField && failure.Number() == error::kOverflow,
                "only a number field fails, and only by overflow");
    }
  }
  try {
    files.ReadLine(kChannel);
    FuzzCheck(false, "reading past the end fails");
  } catch (const RuntimeError& failure) {
    FuzzCheck(failure.Number() == error::kInputPastEndOfFile, "reading past the end is error 62");
  }
  files.CloseAll();
  if (pattern == 0) FuzzCheck(lines == ExpectedLines(content), "read by lines, the file gives its lines");
}

}  // namespace gibbetry::fuzz
