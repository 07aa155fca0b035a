// SPDX-License-Identifier: GPL-2.0-or-later
// The terminal input decoder: any bytes decode without fault, the same keys come out whether
// the bytes arrive at once or in pieces, and a flush leaves nothing pending.
#include <vector>

#include "FuzzTargets.h"
#include "platform/frontends/terminal/InputDecoder.h"

namespace gibbetry::fuzz {

namespace {

using terminal::InputDecoder;
using terminal::InputEvent;

std::vector<InputEvent> DecodeWhole(std::string_view bytes) {
  InputDecoder decoder;
  std::vector<InputEvent> events;
  decoder.Feed(bytes, events);
  decoder.Flush(events);
  FuzzCheck(!decoder.HasPending(), "a flush leaves nothing pending");
  return events;
}

// Fed in pieces whose lengths (1 to 8 bytes) the first byte of the input chooses.
std::vector<InputEvent> DecodeInPieces(std::string_view bytes, unsigned pattern) {
  InputDecoder decoder;
  std::vector<InputEvent> events;
  for (std::size_t at = 0, piece = 0; at < bytes.size(); ++piece) {
    const std::size_t length = 1 + ((pattern >> (3 * (piece % 2))) & 7);
    decoder.Feed(bytes.substr(at, length), events);
    at += length;
  }
  decoder.Flush(events);
  return events;
}

}  // namespace

void FuzzTerminalInput(std::string_view input) {
  if (input.empty()) return;
  const auto pattern = static_cast<unsigned char>(input.front());
  const std::string_view bytes = input.substr(1);
  const std::vector<InputEvent> whole = DecodeWhole(bytes);
  FuzzCheck(whole.size() <= bytes.size(), "every key comes from at least one byte");
  FuzzCheck(DecodeInPieces(bytes, pattern) == whole, "pieces decode as the whole");
}

}  // namespace gibbetry::fuzz
