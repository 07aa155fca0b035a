#include "platform/files/FileNames.h"

#include <random>

namespace gibbetry {

bool IsPlainFileName(std::string_view name) {
  return !name.empty() && name.front() != '.' && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::string TemporaryNameFor(std::string_view name) {
  static constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  constexpr int kRandomLetters = 6;
  std::random_device random;
  std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
  std::string temporary = "." + std::string(name) + ".";
  for (int i = 0; i < kRandomLetters; ++i) temporary += kLetters[pick(random)];
  return temporary;
}

std::string LockNameFor(std::string_view name) { return "." + std::string(name) + ".lock"; }

}  // namespace gibbetry
