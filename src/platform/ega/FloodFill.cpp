// SPDX-License-Identifier: GPL-2.0-or-later
#include <string>
#include <vector>

#include "platform/RuntimeError.h"
#include "platform/ega/Drawing.h"
#include "platform/ega/DrawingArguments.h"

namespace gibbetry::ega {

namespace {

struct Seed {
  int x = 0;
  int y = 0;
};

// A span fill with an explicit stack on the heap, so a large area cannot exhaust the call stack.
// Pixels already in the fill colour are not borders and are crossed like any other; the visited
// marks make sure that every pixel is taken once, so the fill always ends.
class SpanFill {
 public:
  SpanFill(Framebuffer& fb, std::uint8_t colour, std::uint8_t border)
      : fb_(fb), colour_(colour), border_(border), visited_(kWidth * kHeight, 0) {}

  void Run(Seed seed) {
    stack_.push_back(seed);
    while (!stack_.empty()) {
      const Seed next = stack_.back();
      stack_.pop_back();
      if (Fillable(next.x, next.y)) FillSpan(next);
    }
  }

 private:
  bool Fillable(int x, int y) const { return !visited_[y * kWidth + x] && fb_.At(x, y) != border_; }

  void FillSpan(Seed seed) {
    int left = seed.x;
    while (left > 0 && Fillable(left - 1, seed.y)) --left;
    int right = seed.x;
    while (right < kWidth - 1 && Fillable(right + 1, seed.y)) ++right;
    for (int x = left; x <= right; ++x) {
      visited_[seed.y * kWidth + x] = 1;
      fb_.Set(x, seed.y, colour_);
    }
    if (seed.y > 0) PushRuns(left, right, seed.y - 1);
    if (seed.y < kHeight - 1) PushRuns(left, right, seed.y + 1);
  }

  // Pushes one seed for each run of fillable pixels in row y between left and right.
  void PushRuns(int left, int right, int y) {
    bool in_run = false;
    for (int x = left; x <= right; ++x) {
      const bool fillable = Fillable(x, y);
      if (fillable && !in_run) stack_.push_back({x, y});
      in_run = fillable;
    }
  }

  Framebuffer& fb_;
  std::uint8_t colour_;
  std::uint8_t border_;
  std::vector<std::uint8_t> visited_;
  std::vector<Seed> stack_;
};

}  // namespace

void FloodFill(Framebuffer& fb, Pen& pen, int x, int y, std::uint8_t colour, std::uint8_t border) {
  CheckedColour(border);
  CheckedColour(colour);
  if (!Framebuffer::Inside(x, y))
    throw RuntimeError(error::kIllegalFunctionCall,
                       "the fill starts at (" + std::to_string(x) + ", " + std::to_string(y) + "), off the screen");
  pen.colour = colour;
  pen.x = x;
  pen.y = y;
  SpanFill(fb, colour, border).Run({x, y});
}

}  // namespace gibbetry::ega
