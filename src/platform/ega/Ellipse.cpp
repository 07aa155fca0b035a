// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/ega/Drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "platform/RuntimeError.h"
#include "platform/ega/DrawingArguments.h"

namespace gibbetry::ega {

namespace {

constexpr double kFullTurn = 2 * std::numbers::pi;

struct Radii {
  int horizontal = 0;
  int vertical = 0;
};

// The radius is the horizontal one; the aspect scales it into the vertical one, above or below
// it. The fraction rounds to nearest, halves to even, as every fraction stored into an integer.
Radii RadiiFor(int radius, double aspect) {
  if (!std::isfinite(aspect) || aspect < 0)
    throw RuntimeError(error::kIllegalFunctionCall, "the aspect of an ellipse must be a number of 0 or more");
  const double vertical = std::nearbyint(radius * aspect);
  if (vertical > kMaxCoordinate)
    throw RuntimeError(error::kIllegalFunctionCall, "the vertical radius of an ellipse (radius x aspect) passes 32767");
  return {radius, static_cast<int>(vertical)};
}

double CheckedAngle(double angle) {
  if (!(angle >= -kFullTurn && angle <= kFullTurn))
    throw RuntimeError(error::kIllegalFunctionCall, "an arc angle must lie between -2 pi and 2 pi");
  return angle;
}

// The part of the outline to draw: angles in [0, 2 pi], from start anticlockwise to end, through
// 0 when end is below start.
struct Arc {
  double start = 0;
  double end = kFullTurn;

  bool Contains(double angle) const {
    return start <= end ? angle >= start && angle <= end : angle >= start || angle <= end;
  }
};

// Calls plot(x, y) for the first-quadrant points (x, y >= 0, y pointing up) of the outline of an
// ellipse with these radii, by the midpoint algorithm in integers (all terms scaled by 4). The
// caller mirrors them, so the outline is symmetric about both axes; consecutive points touch, so
// the outline has no gaps.
template <typename Plot>
void ForQuadrantOutline(Radii radii, Plot plot) {
  const std::int64_t a2 = std::int64_t{radii.horizontal} * radii.horizontal;
  const std::int64_t b2 = std::int64_t{radii.vertical} * radii.vertical;
  std::int64_t x = 0;
  std::int64_t y = radii.vertical;
  if (radii.horizontal == 0 || radii.vertical == 0) {
    // A flat ellipse is a line along its longer axis.
    for (std::int64_t i = 0; i <= std::max(radii.horizontal, radii.vertical); ++i)
      radii.vertical == 0 ? plot(i, 0) : plot(0, i);
    return;
  }
  // Where the slope is gentler than 45 degrees, x advances every step.
  std::int64_t decision = 4 * b2 - 4 * a2 * y + a2;
  while (b2 * x < a2 * y) {
    plot(x, y);
    ++x;
    if (decision < 0) {
      decision += 4 * (2 * b2 * x + b2);
    } else {
      --y;
      decision += 4 * (2 * b2 * x + b2 - 2 * a2 * y);
    }
  }
  // Where it is steeper, y advances every step, down to the horizontal axis.
  decision = b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * (y - 1) * (y - 1) - 4 * a2 * b2;
  while (y >= 0) {
    plot(x, y);
    --y;
    if (decision > 0) {
      decision += 4 * (a2 - 2 * a2 * y);
    } else {
      ++x;
      decision += 4 * (a2 - 2 * a2 * y + 2 * b2 * x);
    }
  }
}

// The parametric angle of an outline point relative to the centre, with y pointing up: the point
// (h cos t, v sin t) has angle t. A zero radius counts as 1 so that flat ellipses still have
// their two ends at 0 and pi (or pi/2 and 3 pi/2).
double AngleOf(Radii radii, std::int64_t x, std::int64_t y) {
  const double h = std::max(radii.horizontal, 1);
  const double v = std::max(radii.vertical, 1);
  const double angle = std::atan2(static_cast<double>(y) * h, static_cast<double>(x) * v);
  return angle < 0 ? angle + kFullTurn : angle;
}

// A negative angle also draws the radius from the centre to that end of the arc.
void DrawRadiusIfNegative(Framebuffer& fb, Pen& pen, int cx, int cy, Radii radii, double angle, std::uint8_t colour) {
  if (angle >= 0) return;
  const auto dx = static_cast<int>(std::nearbyint(radii.horizontal * std::cos(-angle)));
  const auto dy = static_cast<int>(std::nearbyint(radii.vertical * std::sin(-angle)));
  DrawLine(fb, pen, cx, cy, cx + dx, cy - dy, colour);
}

}  // namespace

void DrawEllipse(Framebuffer& fb, Pen& pen, int cx, int cy, int radius, std::uint8_t colour,
                 std::optional<double> start_angle, std::optional<double> end_angle, double aspect) {
  CheckedCoordinate(cx);
  CheckedCoordinate(cy);
  if (radius < 0 || radius > kMaxCoordinate)
    throw RuntimeError(error::kIllegalFunctionCall, "radius " + std::to_string(radius) + " is not in 0 to 32767");
  pen.colour = CheckedColour(colour);
  const Radii radii = RadiiFor(radius, aspect);
  const double start = CheckedAngle(start_angle.value_or(0));
  const double end = CheckedAngle(end_angle.value_or(kFullTurn));
  const bool whole = !start_angle && !end_angle;
  const Arc arc{std::abs(start), std::abs(end)};

  ForQuadrantOutline(radii, [&](std::int64_t x, std::int64_t y) {
    for (const std::int64_t sx : {x, -x}) {
      for (const std::int64_t sy : {y, -y}) {
        if (whole || arc.Contains(AngleOf(radii, sx, sy)))
          fb.Set(cx + static_cast<int>(sx), cy - static_cast<int>(sy), colour);
      }
    }
  });
  if (radius == 0) fb.Set(cx, cy, colour);  // a dot, whatever the angles
  DrawRadiusIfNegative(fb, pen, cx, cy, radii, start, colour);
  DrawRadiusIfNegative(fb, pen, cx, cy, radii, end, colour);
  pen.x = cx;
  pen.y = cy;
}

}  // namespace gibbetry::ega
