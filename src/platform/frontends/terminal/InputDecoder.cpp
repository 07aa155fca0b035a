// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/frontends/terminal/InputDecoder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "platform/text/Cp437.h"
#include "platform/text/Utf8.h"

namespace gibbetry::terminal {

namespace {

constexpr char kEsc = '\x1b';
constexpr InputEvent kInterrupt{InputEvent::Kind::kInterrupt, {}};
// A sequence longer than this without its final byte is not one a terminal sends for a key.
constexpr std::size_t kMaxSequenceBytes = 24;

constexpr InputEvent Key(KeyPress key) { return InputEvent{InputEvent::Kind::kKey, key}; }

// The result of reading one key from the start of the bytes: how many bytes it took (0: more
// bytes are needed to tell) and the key, if those bytes mean one.
struct Token {
  std::size_t length = 0;
  std::optional<InputEvent> event;
};

bool InRange(char c, int low, int high) {
  const int value = static_cast<unsigned char>(c);
  return value >= low && value <= high;
}

// The first number of the parameters ("15;5" gives 15); none when there is no digit.
std::optional<int> FirstNumber(std::string_view parameters) {
  int value = 0;
  bool any = false;
  for (const char c : parameters) {
    if (c < '0' || c > '9') break;
    value = std::min(value * 10 + (c - '0'), 100000);
    any = true;
  }
  return any ? std::optional<int>(value) : std::nullopt;
}

// An xterm modifier parameter: one more than the sum of Shift 1, Alt 2, Ctrl 4 and Meta 8.
KeyModifier ModifierOf(std::optional<int> parameter) {
  if (!parameter || *parameter < 2) return KeyModifier::kNone;
  const int held = *parameter - 1;
  if ((held & (2 | 8)) != 0) return KeyModifier::kAlt;
  if ((held & 4) != 0) return KeyModifier::kCtrl;
  if ((held & 1) != 0) return KeyModifier::kShift;
  return KeyModifier::kNone;
}

// The number after the parameters' first ';' ("1;5" gives 5), if any.
std::optional<int> SecondNumber(std::string_view parameters) {
  const std::size_t separator = parameters.find(';');
  if (separator == std::string_view::npos) return std::nullopt;
  return FirstNumber(parameters.substr(separator + 1));
}

// The keys whose sequences end in a letter: ESC [ <final> and ESC O <final>.
std::optional<KeyPress> LetterKey(char final_byte, KeyModifier modifier) {
  switch (final_byte) {
    case 'A': return EditingKey(scan::kUp, modifier);
    case 'B': return EditingKey(scan::kDown, modifier);
    case 'C': return EditingKey(scan::kRight, modifier);
    case 'D': return EditingKey(scan::kLeft, modifier);
    case 'H': return EditingKey(scan::kHome, modifier);
    case 'F': return EditingKey(scan::kEnd, modifier);
    case 'P':
    case 'Q':
    case 'R':
    case 'S': return FunctionKey(final_byte - 'P' + 1, modifier);
    default: return std::nullopt;
  }
}

// The keys of ESC [ <number> ~ (xterm, rxvt, the Linux console and tmux).
std::optional<KeyPress> TildeKey(int number, KeyModifier modifier) {
  switch (number) {
    case 1:
    case 7: return EditingKey(scan::kHome, modifier);
    case 2: return EditingKey(scan::kInsert, modifier);
    case 3: return EditingKey(scan::kDelete, modifier);
    case 4:
    case 8: return EditingKey(scan::kEnd, modifier);
    case 5: return EditingKey(scan::kPageUp, modifier);
    case 6: return EditingKey(scan::kPageDown, modifier);
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: return FunctionKey(number - 10, modifier);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21: return FunctionKey(number - 11, modifier);
    case 23:
    case 24: return FunctionKey(number - 12, modifier);
    default: return std::nullopt;
  }
}

std::optional<InputEvent> CsiKey(std::string_view parameters, std::string_view intermediates, char final_byte) {
  // Reports and private sequences (a '<', '=', '>' or '?' first) are not keys.
  if (!intermediates.empty() || (!parameters.empty() && InRange(parameters.front(), 0x3c, 0x3f))) return std::nullopt;
  std::optional<KeyPress> key;
  const KeyModifier modifier = ModifierOf(SecondNumber(parameters));
  if (final_byte == '~') {
    if (const std::optional<int> number = FirstNumber(parameters)) key = TildeKey(*number, modifier);
  } else if (final_byte == 'Z') {
    key = Extended(15);  // Shift+Tab, as the old keyboard gave it
  } else {
    key = LetterKey(final_byte, modifier);
  }
  return key ? std::optional<InputEvent>(Key(*key)) : std::nullopt;
}

// ESC O [modifier] <final>: the cursor keys in application mode, F1-F4 and the keypad in
// application mode. Older xterms put the modifier there ("ESC O 2 Q" for Shift+F2).
std::optional<InputEvent> Ss3Key(std::string_view parameters, char final_byte) {
  static constexpr std::string_view kKeypad = "*+,-./0123456789";  // 'j' to 'y'
  if (final_byte == 'M') return Key(Character(keycode::kEnter));
  if (final_byte == 'X') return Key(Character('='));
  if (final_byte >= 'j' && final_byte <= 'y')
    return Key(Character(static_cast<std::uint8_t>(kKeypad[static_cast<std::size_t>(final_byte - 'j')])));
  const std::size_t separator = parameters.rfind(';');
  const KeyModifier modifier =
      ModifierOf(FirstNumber(separator == std::string_view::npos ? parameters : parameters.substr(separator + 1)));
  if (const std::optional<KeyPress> key = LetterKey(final_byte, modifier)) return Key(*key);
  return std::nullopt;
}

// ESC [ ...: parameters, intermediates and a final byte. Starts at the '['.
Token ParseCsi(std::string_view bytes, bool final) {
  const Token as_typed{1, Key(Character(keycode::kEscape))};
  if (bytes.size() > 2 && bytes[2] == '[') {
    // The Linux console's F1-F5: ESC [ [ A to ESC [ [ E.
    if (bytes.size() == 3) return final ? as_typed : Token{};
    if (!InRange(bytes[3], 0x40, 0x7e)) return Token{3, std::nullopt};
    if (bytes[3] >= 'A' && bytes[3] <= 'E')
      return Token{4, Key(Extended(static_cast<std::uint8_t>(scan::kF1 + bytes[3] - 'A')))};
    return Token{4, std::nullopt};
  }
  // Only the first kMaxSequenceBytes bytes are looked at, so that the outcome is the same however
  // the bytes were split when they came in.
  const std::size_t limit = std::min(bytes.size(), kMaxSequenceBytes);
  std::size_t end = 2;
  while (end < limit && InRange(bytes[end], 0x30, 0x3f)) ++end;
  const std::size_t parameters_end = end;
  while (end < limit && InRange(bytes[end], 0x20, 0x2f)) ++end;
  if (end == kMaxSequenceBytes) return Token{end, std::nullopt};
  if (end == bytes.size()) return final ? as_typed : Token{};
  // A byte that cannot be in a sequence cuts it short; that byte is read on its own.
  if (!InRange(bytes[end], 0x40, 0x7e)) return Token{end, std::nullopt};
  return Token{end + 1, CsiKey(bytes.substr(2, parameters_end - 2), bytes.substr(parameters_end, end - parameters_end),
                               bytes[end])};
}

// ESC O [modifiers] <final>. Starts at the 'O'.
Token ParseSs3(std::string_view bytes, bool final) {
  const std::size_t limit = std::min(bytes.size(), kMaxSequenceBytes);
  std::size_t end = 2;
  while (end < limit && (InRange(bytes[end], '0', '9') || bytes[end] == ';')) ++end;
  if (end == kMaxSequenceBytes) return Token{end, std::nullopt};
  if (end == bytes.size()) return final ? Token{1, Key(Character(keycode::kEscape))} : Token{};
  if (!InRange(bytes[end], 0x40, 0x7e)) return Token{end, std::nullopt};
  return Token{end + 1, Ss3Key(bytes.substr(2, end - 2), bytes[end])};
}

Token ParseEscape(std::string_view bytes, bool final) {
  if (bytes.size() == 1) return final ? Token{1, Key(Character(keycode::kEscape))} : Token{};
  if (bytes[1] == '[') return ParseCsi(bytes, final);
  if (bytes[1] == 'O') return ParseSs3(bytes, final);
  // Esc and then another key (or Alt with a key): the Esc key, and the next byte on its own.
  return Token{1, Key(Character(keycode::kEscape))};
}

Token ParseControlOrAscii(char byte) {
  switch (byte) {
    case '\x03': return Token{1, kInterrupt};
    case '\r':
    case '\n': return Token{1, Key(Character(keycode::kEnter))};
    case '\x7f':
    case '\b': return Token{1, Key(Character(keycode::kBackspace))};
    case '\0': return Token{1, std::nullopt};
    default: return Token{1, Key(Character(static_cast<std::uint8_t>(byte)))};
  }
}

Token ParseUtf8(std::string_view bytes, bool final) {
  // A character split across reads waits for its other bytes, until the input ends.
  if (!final && IsIncompleteUtf8(bytes)) return Token{};
  const std::optional<Utf8Character> character = DecodeUtf8(bytes);
  // A refused byte is dropped; the continuation bytes after it are dropped one by one in turn.
  if (!character) return Token{1, std::nullopt};
  const std::optional<std::uint8_t> code = TypedCharacterToCp437(character->code_point);
  return Token{character->length, code ? std::optional<InputEvent>(Key(Character(*code))) : std::nullopt};
}

Token ParseOne(std::string_view bytes, bool final) {
  if (bytes[0] == kEsc) return ParseEscape(bytes, final);
  if (InRange(bytes[0], 0x00, 0x7f)) return ParseControlOrAscii(bytes[0]);
  return ParseUtf8(bytes, final);
}

}  // namespace

void InputDecoder::Feed(std::string_view bytes, std::vector<InputEvent>& out) {
  pending_.append(bytes);
  Decode(false, out);
}

void InputDecoder::Flush(std::vector<InputEvent>& out) { Decode(true, out); }

void InputDecoder::Decode(bool final, std::vector<InputEvent>& out) {
  const std::string_view bytes = pending_;
  std::size_t position = 0;
  while (position < bytes.size()) {
    const Token token = ParseOne(bytes.substr(position), final);
    if (token.length == 0) break;
    if (token.event) out.push_back(*token.event);
    position += token.length;
  }
  pending_.erase(0, position);
}

}  // namespace gibbetry::terminal
