// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/frontends/browser/PageKeys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace gibbetry {
namespace {

// Checks by table how a browser's key event becomes the game's KeyPress. Rows pair the event's two
// strings and its modifiers with the key expected, or nullopt where the game gets none, and one
// parameterised test puts them through KeyForPageKey. A separate test sends keys through
// PackPageKey and back through UnpackPageKey.
struct PageKeyCase {
  std::string what;
  std::string code;  // KeyboardEvent.code: the key's place
  std::string key;   // KeyboardEvent.key: what it means in the layout
  PageModifiers modifiers;
  std::optional<KeyPress> expected;
};

constexpr PageModifiers kPlain{}, kShift{.shift = true}, kCtrl{.ctrl = true}, kAlt{.alt = true}, kMeta{.meta = true},
    kCtrlAlt{.ctrl = true, .alt = true};

class PageKeyTest : public testing::TestWithParam<PageKeyCase> {};

TEST_P(PageKeyTest, GivesTheWindowsKeyCode) {
  const PageKeyCase& c = GetParam();
  // An empty optional equals only another empty one, so a row that expects no key fails if one is
  // given. The row's words are printed here because the test's name carries only its index.
  EXPECT_EQ(KeyForPageKey(c.code, c.key, c.modifiers), c.expected) << c.what;
}

// The rows with code KeyQ and key "a" tell the two strings apart: Ctrl goes by the letter typed,
// so a gives control code 1, while Alt goes by the place, so KeyQ gives scan code 16. Ctrl and Alt
// together count as typing, so "@" comes through as itself. The UTF-8 bytes C3 A9 become the
// single byte 0x82.
INSTANTIATE_TEST_SUITE_P(
    Keys, PageKeyTest,
    testing::Values(
        PageKeyCase{"a letter as the layout types it", "KeyQ", "a", kPlain, Character('a')},
        PageKeyCase{"a capital with Shift", "KeyA", "A", kShift, Character('A')},
        PageKeyCase{"an accented letter in code page 437", "Semicolon", "\xC3\xA9", kPlain, Character(0x82)},
        PageKeyCase{"AltGr typing a character (Ctrl and Alt)", "KeyQ", "@", kCtrlAlt, Character('@')},
        PageKeyCase{"a character code page 437 lacks", "KeyE", "\xE2\x82\xAC", kCtrlAlt, std::nullopt},
        PageKeyCase{"F1", "F1", "F1", kPlain, Extended(scan::kF1)},
        PageKeyCase{"F12", "F12", "F12", kPlain, Extended(scan::kF12)},
        PageKeyCase{"Shift+F12", "F12", "F12", kShift, Extended(136)},
        PageKeyCase{"Alt+F1", "F1", "F1", kAlt, Extended(104)},
        PageKeyCase{"F13 is none of the game's", "F13", "F13", kPlain, std::nullopt},
        PageKeyCase{"Enter", "Enter", "Enter", kPlain, Character(keycode::kEnter)},
        PageKeyCase{"keypad Enter", "NumpadEnter", "Enter", kPlain, Character(keycode::kEnter)},
        PageKeyCase{"Esc", "Escape", "Escape", kPlain, Character(keycode::kEscape)},
        PageKeyCase{"Backspace", "Backspace", "Backspace", kPlain, Character(keycode::kBackspace)},
        PageKeyCase{"Insert", "Insert", "Insert", kPlain, Extended(scan::kInsert)},
        PageKeyCase{"keypad 0 with Num Lock off", "Numpad0", "Insert", kPlain, Extended(scan::kInsert)},
        PageKeyCase{"keypad 0 with Num Lock on types a digit", "Numpad0", "0", kPlain, Character('0')},
        PageKeyCase{"Page Down", "PageDown", "PageDown", kPlain, Extended(scan::kPageDown)},
        PageKeyCase{"Ctrl+Delete has a code of its own", "Delete", "Delete", kCtrl, Extended(147)},
        PageKeyCase{"Ctrl+a letter is its control code, by the layout", "KeyQ", "a", kCtrl, Character(1)},
        PageKeyCase{"Alt+a letter is its scan code, by its place", "KeyQ", "a", kAlt, Extended(16)},
        PageKeyCase{"Alt+0", "Digit0", "0", kAlt, Extended(129)},
        PageKeyCase{"a modifier alone", "ShiftLeft", "Shift", kShift, std::nullopt},
        PageKeyCase{"the system's modifier leaves the key to the browser", "KeyR", "r", kMeta, std::nullopt}),
    [](const testing::TestParamInfo<PageKeyCase>& param) { return "Case" + std::to_string(param.index); });

TEST(PageKeyPacking, EveryKeyComesBackAsItWent) {
  // Character(255) fills all eight bits of a code, and characters stand beside extended keys, so a
  // packing that lost the top bit or the kind of key would fail here.
  for (const KeyPress key : {Character('a'), Character(255), Extended(scan::kF12), Extended(163)})
    EXPECT_EQ(UnpackPageKey(PackPageKey(key)), key);
}

}  // namespace
}  // namespace gibbetry
