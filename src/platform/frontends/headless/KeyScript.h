// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/Keys.h"

namespace gibbetry {

// One moment of a key script on the virtual clock: a key press, or the end of the run.
struct ScriptEvent {
  enum class Kind { kKey, kStop };
  Kind kind = Kind::kKey;
  double time_s = 0;
  KeyPress key;
};

// Keys are pressed this far apart on the virtual clock.
inline constexpr double kKeyInterval_s = 0.05;

class KeyScriptError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// A key script, in the syntax that docs/headless.md tables (the key names are KeyScript.cpp's
// kNamedKeys). Throws KeyScriptError naming the bad part.
std::vector<ScriptEvent> ParseKeyScript(std::string_view script);

}  // namespace gibbetry
