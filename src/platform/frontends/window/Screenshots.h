// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <filesystem>

#include "platform/ega/Framebuffer.h"
#include "platform/ega/Palette.h"

namespace gibbetry {

inline constexpr int kMaxScreenshots = 9999;

// Writes the picture to gibbetry-NNNN.png in the folder with the first number not yet taken
// (from 0001), never overwriting a file, and returns its path. Throws std::runtime_error when
// the folder cannot take it or every number is taken.
std::filesystem::path SaveScreenshot(const std::filesystem::path& folder, const ega::Framebuffer& pixels,
                                     const ega::Palette& palette);

}  // namespace gibbetry
