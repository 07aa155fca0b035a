// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/RuntimeError.h"
#include "platform/ega/Framebuffer.h"

namespace gibbetry::ega::testing {

// A window of the framebuffer as text: '.' for colour 0, a hex digit for any other colour,
// one line per pixel row.
inline std::string Picture(const Framebuffer& fb, int left, int top, int width, int height) {
  std::string text;
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) {
      const int colour = fb.At(x, y);
      text += colour == 0 ? '.' : "0123456789ABCDEF"[colour];
    }
    text += '\n';
  }
  return text;
}

// Runs the call and checks that it fails with error 5, "Illegal function call".
inline void ExpectIllegalFunctionCall(const std::function<void()>& call) {
  try {
    call();
    ADD_FAILURE() << "no error was raised";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.Number(), error::kIllegalFunctionCall) << e.Detail();
    EXPECT_FALSE(e.Detail().empty());
  }
}

}  // namespace gibbetry::ega::testing
