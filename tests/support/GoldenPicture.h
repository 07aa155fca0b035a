// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <string>

#include "platform/frontends/headless/HeadlessRun.h"
#include "platform/ega/Framebuffer.h"
#include "platform/ega/Palette.h"

namespace gibbetry::testing_support {

// Compares the picture, pixel for pixel, with the reference tests/data/NAME.png (NAME such as
// "game/misses-5"). A different picture, or one that has no reference yet, is written into the
// build folder as NAME-ACTUAL.png for a person to look at (and, once checked, to copy into the
// test data as the reference), and the test fails. Nothing is written into the source tree.
void ExpectMatchesGolden(const std::string& name, const ega::Framebuffer& fb, const ega::Palette& palette);
void ExpectMatchesGolden(const std::string& name, const HeadlessResult& result);

}  // namespace gibbetry::testing_support
