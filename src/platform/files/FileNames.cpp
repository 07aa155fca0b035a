// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/files/FileNames.h"

#include <algorithm>
#include <charconv>
#include <random>

namespace gibbetry {

namespace {

// Makes and recognises the hidden names beside a game file. Both directions share this alphabet,
// the letter count and the prefix, so changing one leaves temporaries already on disk
// unrecognised.
constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kRandomLetters = 6;

std::string TemporaryPrefixFor(std::string_view name) { return "." + std::string(name) + "."; }

}  // namespace

bool IsPlainFileName(std::string_view name) {
  // The explicit length 3 keeps the NUL in the set; a plain literal would end before it.
  return !name.empty() && name.front() != '.' &&
         name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

// Nothing here checks that the name is free: ReplacementFile opens it with O_EXCL and asks again
// on a clash.
std::string TemporaryNameFor(std::string_view name, pid_t writer) {
  std::random_device random;
  std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
  std::string temporary = TemporaryPrefixFor(name) + std::to_string(writer) + ".";
  for (std::size_t i = 0; i < kRandomLetters; ++i) temporary += kLetters[pick(random)];
  return temporary;
}

std::optional<pid_t> WriterOfTemporary(std::string_view name, std::string_view candidate) {
  const std::string prefix = TemporaryPrefixFor(name);
  // The 2 stands for one digit and the dot, so the subtractions below cannot wrap.
  if (!candidate.starts_with(prefix) || candidate.size() < prefix.size() + kRandomLetters + 2) return std::nullopt;
  const std::string_view letters = candidate.substr(candidate.size() - kRandomLetters);
  const std::string_view digits =
      candidate.substr(prefix.size(), candidate.size() - prefix.size() - kRandomLetters - 1);
  if (candidate[candidate.size() - kRandomLetters - 1] != '.' || digits.empty() ||
      !std::all_of(letters.begin(), letters.end(), [](char c) { return kLetters.find(c) != std::string_view::npos; }))
    return std::nullopt;
  pid_t writer = 0;
  const auto [end, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), writer);
  // Refuses "42x", where parsing stops early, numbers too big for pid_t, and "-5", which
  // from_chars accepts.
  if (failure != std::errc() || end != digits.data() + digits.size() || writer <= 0) return std::nullopt;
  return writer;
}

// Never taken for a temporary of the same name: "lock" is shorter than the eight characters
// required after the prefix.
std::string LockNameFor(std::string_view name) { return "." + std::string(name) + ".lock"; }

}  // namespace gibbetry
