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

// A key script: characters stand for themselves (UTF-8, as code page 437); {Enter}, {Esc},
// {Tab}, {Backspace}, {Space}, {F1} ... {F12}, {Ins}, {Del}, {Home}, {End}, {PgUp}, {PgDn},
// {Up}, {Down}, {Left}, {Right} name keys; {wait:S} lets S seconds pass before the next key;
// {stop} ends the run; {{ is a literal brace. Throws KeyScriptError naming the bad part.
std::vector<ScriptEvent> ParseKeyScript(std::string_view script);

}  // namespace gibbetry
