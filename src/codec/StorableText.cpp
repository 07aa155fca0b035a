// SPDX-License-Identifier: GPL-2.0-or-later
#include "codec/StorableText.h"

#include "codec/TextCodec.h"

namespace gibbetry {

namespace {

// Packed bytes that a line of a text file cannot carry: CR ends the line and 1Ah ends the
// file. They arise only from "-" and ":" packed on their own, which the group table leaves to
// a "-" before anything but a letter and a ":" before anything but a space. (Byte 0, a space
// packed on its own, is kept as data by the line reader.)
constexpr char kLineEndByte = 13;
constexpr char kFileEndByte = 26;

}  // namespace

std::string WhyNotStorable(const std::string& text) {
  const std::string packed = PackText(text);
  if (UnpackText(packed) != text) return "it holds a character that the file cannot store";
  for (const char byte : packed) {
    if (byte == kLineEndByte) return "a \"-\" not followed by a letter cannot be stored";
    if (byte == kFileEndByte) return "a \":\" not followed by a space cannot be stored";
  }
  return {};
}

}  // namespace gibbetry
