// SPDX-License-Identifier: GPL-2.0-or-later
#include "codec/StorableText.h"

#include "codec/TextCodec.h"

namespace gibbetry {

namespace {

// Characters 32-127 are each packed into a code that unpacks to them, alone or in a group of
// the table, whose characters are all among them; any other character comes back changed.
constexpr unsigned char kFirstStorable = 32;
constexpr unsigned char kLastStorable = 127;
// Packed bytes that a line of a text file cannot carry: CR ends the line and 1Ah ends the
// file. They arise only from "-" and ":" packed on their own, which the group table leaves to
// a "-" before anything but a letter and a ":" before anything but a space. (Byte 0, a space
// packed on its own, is kept as data by the line reader.)
constexpr char kLineEndByte = 13;
constexpr char kFileEndByte = 26;

}  // namespace

std::string WhyNotStorable(const std::string& text) {
  // Whether "-" or ":" is packed on its own depends on the pairs the greedy packing makes
  // before it, so only a text holding one is packed to see: every word is checked when the list
  // is loaded, and few hold one.
  bool packed_alone_maybe = false;
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code < kFirstStorable || code > kLastStorable) return "it holds a character that the file cannot store";
    packed_alone_maybe = packed_alone_maybe || c == '-' || c == ':';
  }
  if (!packed_alone_maybe) return {};
  for (const char byte : PackText(text)) {
    if (byte == kLineEndByte) return "a \"-\" not followed by a letter cannot be stored";
    if (byte == kFileEndByte) return "a \":\" not followed by a space cannot be stored";
  }
  return {};
}

}  // namespace gibbetry
