// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/frontends/headless/KeyScript.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "platform/text/Cp437.h"
#include "platform/text/Utf8.h"

namespace gibbetry {

namespace {

// Parses a key script into timed events in one pass from left to right, carrying a running time.
// Each key advances that time before it is pressed, a wait advances it by its own amount, and a
// stop takes the time reached. The events therefore come out in time order, as HeadlessFrontEnd
// needs. The first bad part throws, so a partial list is never returned.
struct NamedKey {
  std::string_view name;
  KeyPress key;
};

// Names must be in lower case, since the script's names are lowered before the comparison. The
// size must match the entries: a spare one would have an empty name, which "{}" would match.
constexpr std::array<NamedKey, 27> kNamedKeys{{
    {"enter", Character(keycode::kEnter)},
    {"esc", Character(keycode::kEscape)},
    {"tab", Character(keycode::kTab)},
    {"backspace", Character(keycode::kBackspace)},
    {"space", Character(' ')},
    {"f1", FunctionKey(1, KeyModifier::kNone)},
    {"f2", FunctionKey(2, KeyModifier::kNone)},
    {"f3", FunctionKey(3, KeyModifier::kNone)},
    {"f4", FunctionKey(4, KeyModifier::kNone)},
    {"f5", FunctionKey(5, KeyModifier::kNone)},
    {"f6", FunctionKey(6, KeyModifier::kNone)},
    {"f7", FunctionKey(7, KeyModifier::kNone)},
    {"f8", FunctionKey(8, KeyModifier::kNone)},
    {"f9", FunctionKey(9, KeyModifier::kNone)},
    {"f10", FunctionKey(10, KeyModifier::kNone)},
    {"f11", FunctionKey(11, KeyModifier::kNone)},
    {"f12", FunctionKey(12, KeyModifier::kNone)},
    {"ins", Extended(scan::kInsert)},
    {"del", Extended(scan::kDelete)},
    {"home", Extended(scan::kHome)},
    {"end", Extended(scan::kEnd)},
    {"pgup", Extended(scan::kPageUp)},
    {"pgdn", Extended(scan::kPageDown)},
    {"up", Extended(scan::kUp)},
    {"down", Extended(scan::kDown)},
    {"left", Extended(scan::kLeft)},
    {"right", Extended(scan::kRight)},
}};

// Changes ASCII letters only, whatever the locale.
std::string Lower(std::string_view text) {
  std::string result(text);
  for (char& c : result)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return result;
}

std::optional<double> ParseSeconds(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the whole text, so "1.5s" and an empty text fail. from_chars also accepts
  // "inf", "nan" and "-1", which the last two tests turn away.
  if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value) || value < 0) return std::nullopt;
  return value;
}

// Decodes one UTF-8 character at `pos` into its code page 437 byte.
std::optional<std::uint8_t> DecodeCharacter(std::string_view script, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(script[pos]);
  // ASCII bytes are taken as their own codes without a lookup, control characters such as a
  // newline included.
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  const std::optional<Utf8Character> character = DecodeUtf8(script.substr(pos));
  if (!character) return std::nullopt;
  const std::optional<std::uint8_t> code = TypedCharacterToCp437(character->code_point);
  if (code) pos += character->length;
  return code;
}

}  // namespace

std::vector<ScriptEvent> ParseKeyScript(std::string_view script) {
  std::vector<ScriptEvent> events;
  double time_s = 0;
  auto press = [&](KeyPress key) {
    // Time moves before the press, so the first key comes at 0.05 s, not 0: "ab{wait:1}c" presses
    // at 0.05, 0.10 and 1.15.
    time_s += kKeyInterval_s;
    events.push_back(ScriptEvent{ScriptEvent::Kind::kKey, time_s, key});
  };
  std::size_t pos = 0;
  while (pos < script.size()) {
    if (script[pos] != '{') {
      const std::size_t start = pos;
      const std::optional<std::uint8_t> code = DecodeCharacter(script, pos);
      // A NUL byte would read as the zero byte that starts an extended key.
      if (!code || *code == 0)
        throw KeyScriptError("the character at byte " + std::to_string(start + 1) +
                             " of the key script has no key on this keyboard");
      press(Character(*code));
      continue;
    }
    // "{{" types one brace and must be tested before the search for a closing one. A "}" outside
    // braces is an ordinary character.
    if (pos + 1 < script.size() && script[pos + 1] == '{') {
      press(Character('{'));
      pos += 2;
      continue;
    }
    const std::size_t close = script.find('}', pos);
    if (close == std::string_view::npos)
      throw KeyScriptError("the key script has an unclosed \"{\" at byte " + std::to_string(pos + 1));
    // `part` keeps the braces and the script's own spelling for error messages; `name` is the
    // lowered inside. For "{F1}" they are "{F1}" and "f1".
    const std::string_view part = script.substr(pos, close - pos + 1);
    const std::string name = Lower(script.substr(pos + 1, close - pos - 1));
    // Moved on before the part is handled, because the branches below leave by `continue`.
    pos = close + 1;
    if (name.rfind("wait:", 0) == 0) {
      const std::optional<double> seconds = ParseSeconds(std::string_view(name).substr(5));
      // Two finite times can still add up to infinity, so the sum is tested too.
      if (!seconds || !std::isfinite(time_s + *seconds))
        throw KeyScriptError("bad wait in the key script: " + std::string(part));
      time_s += *seconds;
      continue;
    }
    if (name == "stop") {
      // A stop takes no time of its own, and parsing goes on after it, so a mistake later in the
      // script is still reported.
      events.push_back(ScriptEvent{ScriptEvent::Kind::kStop, time_s, KeyPress{}});
      continue;
    }
    bool known = false;
    for (const NamedKey& named : kNamedKeys) {
      if (named.name == name) {
        press(named.key);
        known = true;
        break;
      }
    }
    if (!known) throw KeyScriptError("unknown key in the key script: " + std::string(part));
  }
  return events;
}

}  // namespace gibbetry
