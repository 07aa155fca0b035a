#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ega/Framebuffer.h"
#include "platform/ega/Palette.h"

namespace gibbetry::ega {

// Writes the picture as an RGB PNG of 640 x 350; throws std::runtime_error on failure.
void WritePng(const std::string& path, const Framebuffer& fb, const Palette& palette);

// An RGB image read back from a PNG file, for comparing pictures in tests and tools.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row-major
};
RgbImage ReadPng(const std::string& path);
RgbImage ToRgb(const Framebuffer& fb, const Palette& palette);

}  // namespace gibbetry::ega
