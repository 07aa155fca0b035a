// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

namespace gibbetry::ega {

inline constexpr int kWidth = 640;
inline constexpr int kHeight = 350;

// The 640 x 350 picture as colour numbers 0-15. Writes outside the screen are clipped.
class Framebuffer {
 public:
  Framebuffer() : pixels_(kWidth * kHeight, 0) {}

  std::uint8_t At(int x, int y) const { return Inside(x, y) ? pixels_[Index(x, y)] : 0; }
  void Set(int x, int y, std::uint8_t colour) {
    if (Inside(x, y)) pixels_[Index(x, y)] = colour;
  }
  static bool Inside(int x, int y) { return x >= 0 && x < kWidth && y >= 0 && y < kHeight; }

  void Fill(std::uint8_t colour) { std::fill(pixels_.begin(), pixels_.end(), colour); }
  // Fills the rectangle between two corners, both included, clipped to the screen.
  void FillRect(int x1, int y1, int x2, int y2, std::uint8_t colour) {
    const int left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), kWidth - 1);
    const int top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), kHeight - 1);
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) pixels_[Index(x, y)] = colour;
  }
  // Moves the pixel rows [top, bottom) up by `rows` and fills the freed rows with `fill`.
  void ScrollUp(int top, int bottom, int rows, std::uint8_t fill) {
    std::copy(pixels_.begin() + Index(0, top + rows), pixels_.begin() + Index(0, bottom),
              pixels_.begin() + Index(0, top));
    std::fill(pixels_.begin() + Index(0, bottom - rows), pixels_.begin() + Index(0, bottom), fill);
  }

  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
  // The pixels of row y (0-349), kWidth of them, for drawing a whole span at once.
  std::uint8_t* Row(int y) { return pixels_.data() + Index(0, y); }
  const std::uint8_t* Row(int y) const { return pixels_.data() + Index(0, y); }

 private:
  static int Index(int x, int y) { return y * kWidth + x; }
  std::vector<std::uint8_t> pixels_;
};

}  // namespace gibbetry::ega
