#include "platform/frontends/window/Screenshots.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/ega/PngFile.h"

namespace gibbetry {

namespace {

std::filesystem::path NumberedName(const std::filesystem::path& folder, int number) {
  char name[32];
  std::snprintf(name, sizeof name, "gibbetry-%04d.png", number);
  return folder / name;
}

// Creates the file only if no file of that name exists, so that a screenshot taken by another
// program at the same moment is never overwritten. False when the name is taken.
bool Reserve(const std::filesystem::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "wbx");
  if (!file) {
    if (errno == EEXIST) return false;
    throw std::runtime_error("cannot write " + path.string() + ": " + std::strerror(errno));
  }
  std::fclose(file);
  return true;
}

}  // namespace

std::filesystem::path SaveScreenshot(const std::filesystem::path& folder, const ega::Framebuffer& pixels,
                                     const ega::Palette& palette) {
  if (!std::filesystem::is_directory(folder)) throw std::runtime_error("the folder " + folder.string() + " does not exist");
  for (int number = 1; number <= kMaxScreenshots; ++number) {
    const std::filesystem::path path = NumberedName(folder, number);
    if (std::filesystem::exists(path) || !Reserve(path)) continue;
    try {
      ega::WritePng(path.string(), pixels, palette);
    } catch (...) {
      std::error_code ignored;
      std::filesystem::remove(path, ignored);
      throw;
    }
    return path;
  }
  throw std::runtime_error("every screenshot number in " + folder.string() + " is taken");
}

}  // namespace gibbetry
