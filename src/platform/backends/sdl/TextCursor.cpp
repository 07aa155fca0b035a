/*
 * Works out where the typing cursor stands and, from the clock alone, whether it is lit.
 */
#include "platform/backends/sdl/TextCursor.h"

#include <algorithm>
#include <cmath>

#include "platform/text/TextScreen.h"

namespace gibbetry {

namespace {
constexpr double kBlinkHalf_s = 16.0 / 60.0;

double BlinkHalves(double now_s) { return std::floor(now_s / kBlinkHalf_s); }
}  // namespace

std::optional<TextCursor> TypingCursor(const ScreenView& view) {
  if (!view.typing) return std::nullopt;
  return TextCursor{view.text.Row(), std::min(view.text.Column(), kTextColumns), view.text.Foreground()};
}

bool CursorLit(double now_s) { return std::fmod(BlinkHalves(now_s), 2.0) == 0.0; }

// At 0.3 s one half of about 0.267 s has passed, so the cursor is dark until 0.533 s.
double NextBlinkChange_s(double now_s) { return (BlinkHalves(now_s) + 1) * kBlinkHalf_s; }

}  // namespace gibbetry
