#pragma once
#include <string>

#include "platform/frontends/headless/HeadlessRun.h"

namespace gibbetry::testing {

// Compares the picture with tests/data/game/NAME.png, exactly. A missing reference is written
// and the test fails, so that it can be looked at before it is kept; a different picture is
// written beside it as NAME-ACTUAL.png and the test fails.
void ExpectMatchesGolden(const std::string& name, const HeadlessResult& result);

}  // namespace gibbetry::testing
