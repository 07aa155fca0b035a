// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/frontends/window/CursorBlink.h"

#include <cmath>

namespace gibbetry {

namespace {
constexpr double kBlinkHalf_s = 16.0 / 60.0;

double BlinkHalves(double now_s) { return std::floor(now_s / kBlinkHalf_s); }
}  // namespace

// Even half-periods are lit: at 0.3 s one has passed, so the underline is dark until the next
// change at 0.533 s.
bool CursorLit(double now_s) { return std::fmod(BlinkHalves(now_s), 2.0) == 0.0; }

double NextBlinkChange_s(double now_s) { return (BlinkHalves(now_s) + 1) * kBlinkHalf_s; }

}  // namespace gibbetry
