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

// Turns the text of a key script into timed events. Next walks it from `pos_`, takes a character
// outside braces as a key and leaves a braced part to BracedPart, which gives a key or a stop, or
// for a wait only moves the time on. Press adds the interval before it stamps a key, so a script's
// first key comes at 0.05 s if no wait precedes it. ParseKeyScript and CheckKeyScript both run
// this reader to the end, so they refuse the same scripts.
struct NamedKey {
  std::string_view name;
  KeyPress key;
};

// Names are in lower case because BracedPart lowers the script's text before comparing. The size
// must match the list: a spare entry would have an empty name, which "{}" would match.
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

std::string Lower(std::string_view text) {
  std::string result(text);
  for (char& c : result)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return result;
}

std::optional<double> ParseSeconds(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the whole text, so "1.5s" is refused. from_chars also reads "inf" and
  // "nan", which the finite test keeps out.
  if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value) || value < 0)
    return std::nullopt;
  return value;
}

// Decodes one UTF-8 character at `pos` into its code page 437 byte.
std::optional<std::uint8_t> DecodeCharacter(std::string_view script, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(script[pos]);
  // ASCII bytes pass unchanged, control codes included, so a line break in the script is a key
  // press too.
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

ScriptEvent KeyScriptReader::Press(KeyPress key) {
  time_s_ += kKeyInterval_s;
  return ScriptEvent{ScriptEvent::Kind::kKey, time_s_, key};
}

std::optional<ScriptEvent> KeyScriptReader::Next() {
  while (pos_ < script_.size()) {
    if (script_[pos_] != '{') {
      const std::size_t start = pos_;
      const std::optional<std::uint8_t> code = DecodeCharacter(script_, pos_);
      // A NUL byte would read as the zero byte that starts an extended key.
      if (!code || *code == 0)
        throw KeyScriptError("the character at byte " + std::to_string(start + 1) +
                             " of the key script has no key on this keyboard");
      return Press(Character(*code));
    }
    // "{{" types one brace. It is tested first because BracedPart would look for a closing brace.
    if (pos_ + 1 < script_.size() && script_[pos_ + 1] == '{') {
      pos_ += 2;
      return Press(Character('{'));
    }
    // None here means a wait, so the loop goes on to the next part; returning it would look like
    // the end of the script.
    if (std::optional<ScriptEvent> event = BracedPart()) return event;
  }
  return std::nullopt;
}

std::optional<ScriptEvent> KeyScriptReader::BracedPart() {
  const std::string_view script = script_;
  const std::size_t close = script.find('}', pos_);
  if (close == std::string_view::npos)
    throw KeyScriptError("the key script has an unclosed \"{\" at byte " + std::to_string(pos_ + 1));
  const std::string_view part = script.substr(pos_, close - pos_ + 1);
  const std::string name = Lower(script.substr(pos_ + 1, close - pos_ - 1));
  pos_ = close + 1;
  if (name.rfind("wait:", 0) == 0) {
    // After a key at 0.05 s, "{wait:2.5}" moves the time to 2.55 s, and the next key comes at 2.60
    // s.
    const std::optional<double> seconds = ParseSeconds(std::string_view(name).substr(5));
    // Waits that are each finite can still add up to infinity, so the sum is tested as well.
    if (!seconds || !std::isfinite(time_s_ + *seconds))
      throw KeyScriptError("bad wait in the key script: " + std::string(part));
    time_s_ += *seconds;
    return std::nullopt;
  }
  // A stop adds no interval, so it shares the time of a key just before it. Text after it is still
  // read and checked.
  if (name == "stop") return ScriptEvent{ScriptEvent::Kind::kStop, time_s_, KeyPress{}};
  for (const NamedKey& named : kNamedKeys)
    if (named.name == name) return Press(named.key);
  throw KeyScriptError("unknown key in the key script: " + std::string(part));
}

std::vector<ScriptEvent> ParseKeyScript(std::string_view script) {
  KeyScriptReader reader{std::string(script)};
  std::vector<ScriptEvent> events;
  while (std::optional<ScriptEvent> event = reader.Next()) events.push_back(*event);
  return events;
}

void CheckKeyScript(std::string_view script) {
  KeyScriptReader reader{std::string(script)};
  // The events are dropped; the only outcome that matters is whether Next throws.
  while (reader.Next()) {
  }
}

}  // namespace gibbetry
