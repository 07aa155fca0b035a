// SPDX-License-Identifier: GPL-2.0-or-later
// The drawing-string parser: any text draws within the screen or stops with error 5, and the
// pen keeps a colour of the palette.
#include "FuzzTargets.h"
#include "platform/RuntimeError.h"
#include "platform/ega/Drawing.h"

namespace gibbetry::fuzz {

void FuzzDrawing(std::string_view input) {
  ega::Framebuffer framebuffer;
  ega::Pen pen;
  try {
    ega::DrawFigure(framebuffer, pen, input);
  } catch (const RuntimeError& failure) {
    FuzzCheck(failure.Number() == error::kIllegalFunctionCall, "a bad drawing string is error 5");
  }
  FuzzCheck(pen.colour < 16, "the pen's colour is one of the 16");
  for (const std::uint8_t pixel : framebuffer.Pixels())
    FuzzCheck(pixel < 16, "every pixel holds one of the 16 colours");
}

}  // namespace gibbetry::fuzz
