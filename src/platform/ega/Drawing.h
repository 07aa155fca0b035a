// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/ega/Framebuffer.h"

namespace gibbetry::ega {

// The graphics cursor and drawing colour that the drawing calls share.
struct Pen {
  int x = 320;
  int y = 175;
  std::uint8_t colour = 15;
};

// Each call sets the pen's colour to the colour it draws with, and its position as noted.
// Arguments out of range throw RuntimeError 5.

// A line from (x1, y1) to (x2, y2), both ends drawn; the pen moves to (x2, y2).
void DrawLine(Framebuffer& fb, Pen& pen, int x1, int y1, int x2, int y2, std::uint8_t colour);
// The outline or the filled inside of the box between two corners; the pen moves to (x2, y2).
void DrawBox(Framebuffer& fb, Pen& pen, int x1, int y1, int x2, int y2, std::uint8_t colour, bool filled);
// Horizontal radius `radius`, vertical radius radius x aspect, whether the aspect is above or
// below 1. With both angles: only the arc from start to end,
// anticlockwise as seen on screen. The pen moves to the centre.
void DrawEllipse(Framebuffer& fb, Pen& pen, int cx, int cy, int radius, std::uint8_t colour,
                 std::optional<double> start_angle, std::optional<double> end_angle, double aspect);
inline constexpr double kDefaultAspect = 187.0 / 256.0;
// Fills outward from (x, y) through every pixel that is not of the border colour.
void FloodFill(Framebuffer& fb, Pen& pen, int x, int y, std::uint8_t colour, std::uint8_t border);
// Runs a drawing string; throws RuntimeError 5 for a malformed one (what it drew so far stays).
void DrawFigure(Framebuffer& fb, Pen& pen, std::string_view commands);

}  // namespace gibbetry::ega
