// SPDX-License-Identifier: GPL-2.0-or-later
// The key-script parser: any text is a list of timed keys or a KeyScriptError, never another
// failure; time never runs backwards and stays finite, and {stop} ends the list.
#include <cmath>

#include "FuzzTargets.h"
#include "platform/frontends/headless/KeyScript.h"

namespace gibbetry::fuzz {

void FuzzKeyScript(std::string_view input) {
  std::vector<ScriptEvent> events;
  try {
    events = ParseKeyScript(input);
  } catch (const KeyScriptError&) {
    return;
  }
  double previous_s = 0;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const ScriptEvent& event = events[i];
    FuzzCheck(std::isfinite(event.time_s) && event.time_s >= previous_s, "events come in time order at finite times");
    FuzzCheck(event.kind != ScriptEvent::Kind::kKey || event.key.code != 0 || event.key.scan != 0,
              "every key is a character or has a scan code");
    previous_s = event.time_s;
  }
}

}  // namespace gibbetry::fuzz
