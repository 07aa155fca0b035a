// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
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
// kNamedKeys), read one event at a time, so that a long script takes no more memory than its
// text.
class KeyScriptReader {
 public:
  explicit KeyScriptReader(std::string script) : script_(std::move(script)) {}
  // The next event, or none at the script's end. Throws KeyScriptError naming the bad part.
  std::optional<ScriptEvent> Next();

 private:
  // The event of the braced part at `pos_`, or none for a wait.
  std::optional<ScriptEvent> BracedPart();
  ScriptEvent Press(KeyPress key);

  std::string script_;
  std::size_t pos_ = 0;
  double time_s_ = 0;
};

// Every event of a key script; throws KeyScriptError naming its first bad part.
std::vector<ScriptEvent> ParseKeyScript(std::string_view script);
// The same check without keeping the events.
void CheckKeyScript(std::string_view script);

}  // namespace gibbetry
