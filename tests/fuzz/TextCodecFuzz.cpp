// SPDX-License-Identifier: GPL-2.0-or-later
// The text codec: any bytes unpack without fault into printable text, and every text of the
// characters 32 to 127 comes back unchanged from packing and unpacking.
#include <string>

#include "FuzzTargets.h"
#include "codec/TextCodec.h"

namespace gibbetry::fuzz {

namespace {

constexpr int kFirstPlain = 32;
constexpr int kPlainCharacters = 96;  // 32 to 127

bool AllPlain(const std::string& text) {
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code < kFirstPlain || code >= kFirstPlain + kPlainCharacters) return false;
  }
  return true;
}

}  // namespace

void FuzzTextCodec(std::string_view input) {
  // The bytes as a packed line: every byte stands for one or two characters.
  const std::string packed(input);
  const std::string unpacked = UnpackText(packed);
  FuzzCheck(unpacked.size() >= packed.size() && unpacked.size() <= 2 * packed.size(),
            "a packed byte unpacks to one or two characters");
  FuzzCheck(AllPlain(unpacked), "unpacking gives only the characters 32 to 127");
  FuzzCheck(UnpackText(PackText(unpacked)) == unpacked, "an unpacked text packs and unpacks to itself");

  // The bytes folded into the plain domain: the round trip must be exact.
  std::string plain;
  for (const char c : input) plain += static_cast<char>(kFirstPlain + static_cast<unsigned char>(c) % kPlainCharacters);
  const std::string repacked = PackText(plain);
  FuzzCheck(repacked.size() <= plain.size(), "packing never lengthens a text");
  FuzzCheck(UnpackText(repacked) == plain, "a text of the characters 32 to 127 packs and unpacks to itself");
}

}  // namespace gibbetry::fuzz
