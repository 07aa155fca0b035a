// SPDX-License-Identifier: GPL-2.0-or-later
// How long the drawing primitives take on the full 640 x 350 screen.
#include <benchmark/benchmark.h>

#include "platform/ega/Drawing.h"
#include "platform/ega/PngFile.h"

namespace gibbetry::ega {
namespace {

void BM_FloodFillEmptyScreen(benchmark::State& state) {
  Framebuffer fb;
  Pen pen;
  std::uint8_t colour = 1;
  for (auto _ : state) {
    // No border in colour 15 is ever drawn, so the fill runs to the screen's edges.
    FloodFill(fb, pen, 320, 175, colour, 15);
    // The framebuffer is kept between passes, so alternating 1 and 2 means no pass fills with the
    // colour the last one left.
    colour = colour == 1 ? 2 : 1;
    benchmark::DoNotOptimize(fb.Pixels().data());
  }
}
BENCHMARK(BM_FloodFillEmptyScreen)->Unit(benchmark::kMicrosecond);

// Walls on every other column: the fill winds through the whole screen in 320 narrow runs.
void BM_FloodFillWindingPath(benchmark::State& state) {
  Framebuffer walls;
  Pen pen;
  for (int x = 1; x < kWidth; x += 2) {
    // Walls at x = 1, 5, 9 span rows 0 to 348 and leave row 349 open; those at x = 3, 7, 11 leave
    // row 0 open.
    const bool open_at_bottom = x % 4 == 1;
    DrawLine(walls, pen, x, open_at_bottom ? 0 : 1, x, open_at_bottom ? kHeight - 2 : kHeight - 1, 15);
  }
  for (auto _ : state) {
    // The fill uses up the maze, so each pass needs a fresh copy, whose cost is part of the time.
    Framebuffer fb = walls;
    FloodFill(fb, pen, 0, 0, 3, 15);
    benchmark::DoNotOptimize(fb.Pixels().data());
  }
}
BENCHMARK(BM_FloodFillWindingPath)->Unit(benchmark::kMicrosecond);

void BM_HeadCircle(benchmark::State& state) {
  Framebuffer fb;
  Pen pen;
  for (auto _ : state) {
    DrawEllipse(fb, pen, 320, 75, 15, 14, std::nullopt, std::nullopt, kDefaultAspect);
    benchmark::DoNotOptimize(fb.Pixels().data());
  }
}
BENCHMARK(BM_HeadCircle);

void BM_ShirtDrawingString(benchmark::State& state) {
  Framebuffer fb;
  Pen pen;
  for (auto _ : state) {
    // BM sets an absolute start, so passes don't drift; the outline closes, with H5 going from
    // 295,100 back to 290,95.
    DrawFigure(fb, pen, "C10BM290,95E5R20F5E5R20F5G5M-10,+25L30M-10,-25H5");
    benchmark::DoNotOptimize(fb.Pixels().data());
  }
}
BENCHMARK(BM_ShirtDrawingString);

void BM_ToRgb(benchmark::State& state) {
  const Framebuffer fb;
  const Palette palette;
  for (auto _ : state) benchmark::DoNotOptimize(ToRgb(fb, palette));
}
BENCHMARK(BM_ToRgb)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gibbetry::ega
