// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/ega/Drawing.h"

#include <cstdlib>
#include <utility>

#include "platform/ega/DrawingArguments.h"

namespace gibbetry::ega {

namespace {

// Bresenham's line, both ends included. It always runs from the same end of the line, so a line
// drawn backwards covers the same pixels and drawing it again in the background colour erases it.
void PlotLine(Framebuffer& fb, int x1, int y1, int x2, int y2, std::uint8_t colour) {
  const bool steep = std::abs(y2 - y1) > std::abs(x2 - x1);
  if (steep ? y1 > y2 : x1 > x2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const int dx = std::abs(x2 - x1);
  const int dy = -std::abs(y2 - y1);
  const int step_x = x1 < x2 ? 1 : -1;
  const int step_y = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    fb.Set(x1, y1, colour);
    if (x1 == x2 && y1 == y2) return;
    const int doubled = 2 * error;
    if (doubled >= dy) {
      error += dy;
      x1 += step_x;
    }
    if (doubled <= dx) {
      error += dx;
      y1 += step_y;
    }
  }
}

void CheckCorners(int x1, int y1, int x2, int y2) {
  CheckedCoordinate(x1);
  CheckedCoordinate(y1);
  CheckedCoordinate(x2);
  CheckedCoordinate(y2);
}

}  // namespace

void DrawLine(Framebuffer& fb, Pen& pen, int x1, int y1, int x2, int y2, std::uint8_t colour) {
  CheckCorners(x1, y1, x2, y2);
  pen.colour = CheckedColour(colour);
  PlotLine(fb, x1, y1, x2, y2, colour);
  pen.x = x2;
  pen.y = y2;
}

void DrawBox(Framebuffer& fb, Pen& pen, int x1, int y1, int x2, int y2, std::uint8_t colour, bool filled) {
  CheckCorners(x1, y1, x2, y2);
  pen.colour = CheckedColour(colour);
  if (filled) {
    fb.FillRect(x1, y1, x2, y2, colour);
  } else {
    fb.FillRect(x1, y1, x2, y1, colour);
    fb.FillRect(x1, y2, x2, y2, colour);
    fb.FillRect(x1, y1, x1, y2, colour);
    fb.FillRect(x2, y1, x2, y2, colour);
  }
  pen.x = x2;
  pen.y = y2;
}

}  // namespace gibbetry::ega
