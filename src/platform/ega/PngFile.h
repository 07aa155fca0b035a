// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ega/Framebuffer.h"
#include "platform/ega/Palette.h"

namespace gibbetry::ega {

// A picture as 0xRRGGBB colours.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row-major
};
RgbImage ToRgb(const Framebuffer& fb, const Palette& palette);

// Writes the picture as an RGB PNG in place of the file at `path`, which is replaced whole or
// not at all. Throws RuntimeError naming the path when the file cannot be written,
// std::runtime_error when the picture cannot be encoded.
void WritePng(const std::string& path, const RgbImage& picture);
// The screen's picture, 640 x 350, in the palette's colours.
void WritePng(const std::string& path, const Framebuffer& fb, const Palette& palette);
// The screen's picture as a new file at `path`, which appears whole or not at all and never in
// place of another file: false, with nothing written, when a file of that name exists.
bool WriteNewPng(const std::string& path, const Framebuffer& fb, const Palette& palette);

// A PNG file read back as 8-bit RGB, whatever its own format (grey, palette, with an alpha
// channel, which is dropped), for comparing and cutting pictures. Throws std::runtime_error
// naming the file.
RgbImage ReadPng(const std::string& path);

}  // namespace gibbetry::ega
