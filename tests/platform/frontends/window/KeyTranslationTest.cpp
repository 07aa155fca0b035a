// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/frontends/window/KeyTranslation.h"

#include <gtest/gtest.h>

#include <ostream>

#include "platform/frontends/window/WindowKeys.h"

namespace gibbetry {

// Checks, table by table, how SDL key events and typed text become the key codes of an old PC
// keyboard, and which Alt combinations act on the window instead. Each row of a table runs as its
// own test: one call of a translation function, compared with the row's expected value, so rows
// share no state and need no order. The key-down and text tables complement each other: a plain
// letter gives nothing on key-down and arrives as text. PrintTo makes failed comparisons show a
// key as "code,scan"; googletest finds it through KeyPress's own namespace, so it must stay
// outside the unnamed one.
void PrintTo(const KeyPress& key, std::ostream* out) { *out << int{key.code} << "," << int{key.scan}; }

namespace {

// The modifiers come as an int because joining SDL's flags with | gives an int, as in KMOD_LSHIFT
// | KMOD_CAPS. Brace initialization refuses to narrow that to the Uint16 field, hence the cast.
SDL_Keysym Keysym(SDL_Scancode scancode, SDL_Keycode sym, int mod) {
  return SDL_Keysym{scancode, sym, static_cast<Uint16>(mod), 0};
}

struct KeyDownCase {
  // Becomes the last part of the test's name, as in Keys/KeyDown.GivesTheOldKeyboardsCode/Enter,
  // so it must be unique in its table and hold only letters, digits and underscores.
  const char* name;
  // Scancode (the key's place) and sym (the layout's meaning) are given separately, so that a row
  // can make them disagree and show which one decides.
  SDL_Keysym key;
  // Empty when the key-down must yield no key: either the character comes as text, as for Space,
  // or the press means nothing by itself, as for Shift alone.
  std::optional<KeyPress> expected;
};

class KeyDown : public testing::TestWithParam<KeyDownCase> {};

TEST_P(KeyDown, GivesTheOldKeyboardsCode) { EXPECT_EQ(KeyForKeyDown(GetParam().key), GetParam().expected); }

// The F-key codes run in blocks by modifier. F1 to F10 start at 59 plain and 104 with Alt, so
// plain F10 is 59 + 9 = 68. F11 and F12 take pairs from 133 in the order plain, Shift, Ctrl, Alt,
// so Shift+F12 is 133 + 2 + 1 = 136. In the digit row 0 comes after 9, so Alt+0 is 120 + 9 = 129.
// Right Alt counts as Alt for F12 but not for Q, where it is AltGr.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyDown,
    testing::Values(KeyDownCase{"Enter", Keysym(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE), Character(13)},
                    KeyDownCase{"KeypadEnter", Keysym(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NUM), Character(13)},
                    KeyDownCase{"Esc", Keysym(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE), Character(27)},
                    KeyDownCase{"Backspace", Keysym(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE), Character(8)},
                    KeyDownCase{"Tab", Keysym(SDL_SCANCODE_TAB, SDLK_TAB, KMOD_NONE), Character(9)},
                    KeyDownCase{"F1", Keysym(SDL_SCANCODE_F1, SDLK_F1, KMOD_NONE), Extended(59)},
                    KeyDownCase{"F10", Keysym(SDL_SCANCODE_F10, SDLK_F10, KMOD_NONE), Extended(68)},
                    KeyDownCase{"F11", Keysym(SDL_SCANCODE_F11, SDLK_F11, KMOD_NONE), Extended(133)},
                    KeyDownCase{"F12", Keysym(SDL_SCANCODE_F12, SDLK_F12, KMOD_NONE), Extended(134)},
                    // With a modifier an F-key is another key: Shift+F1 must not reach the F1 trap.
                    KeyDownCase{"ShiftF1", Keysym(SDL_SCANCODE_F1, SDLK_F1, KMOD_LSHIFT), Extended(84)},
                    KeyDownCase{"CtrlF10", Keysym(SDL_SCANCODE_F10, SDLK_F10, KMOD_RCTRL), Extended(103)},
                    KeyDownCase{"AltF1", Keysym(SDL_SCANCODE_F1, SDLK_F1, KMOD_LALT), Extended(104)},
                    KeyDownCase{"ShiftF12", Keysym(SDL_SCANCODE_F12, SDLK_F12, KMOD_SHIFT), Extended(136)},
                    KeyDownCase{"CtrlF11", Keysym(SDL_SCANCODE_F11, SDLK_F11, KMOD_LCTRL), Extended(137)},
                    KeyDownCase{"AltF12", Keysym(SDL_SCANCODE_F12, SDLK_F12, KMOD_RALT), Extended(140)},
                    KeyDownCase{"Home", Keysym(SDL_SCANCODE_HOME, SDLK_HOME, KMOD_NONE), Extended(71)},
                    KeyDownCase{"Up", Keysym(SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE), Extended(72)},
                    KeyDownCase{"PageUp", Keysym(SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, KMOD_NONE), Extended(73)},
                    KeyDownCase{"Left", Keysym(SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_NONE), Extended(75)},
                    KeyDownCase{"Right", Keysym(SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_NONE), Extended(77)},
                    KeyDownCase{"End", Keysym(SDL_SCANCODE_END, SDLK_END, KMOD_NONE), Extended(79)},
                    KeyDownCase{"Down", Keysym(SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_NONE), Extended(80)},
                    KeyDownCase{"PageDown", Keysym(SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, KMOD_NONE), Extended(81)},
                    KeyDownCase{"Insert", Keysym(SDL_SCANCODE_INSERT, SDLK_INSERT, KMOD_NONE), Extended(82)},
                    KeyDownCase{"Delete", Keysym(SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_NONE), Extended(83)},
                    // Ctrl and Alt give the editing keys codes of their own; Shift leaves them as they are.
                    KeyDownCase{"CtrlUp", Keysym(SDL_SCANCODE_UP, SDLK_UP, KMOD_LCTRL), Extended(141)},
                    KeyDownCase{"CtrlPageDown", Keysym(SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, KMOD_RCTRL),
                                Extended(118)},
                    KeyDownCase{"AltInsert", Keysym(SDL_SCANCODE_INSERT, SDLK_INSERT, KMOD_LALT), Extended(162)},
                    KeyDownCase{"ShiftLeft", Keysym(SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_LSHIFT), Extended(75)},
                    // The grey keys give the same with Num Lock on; the keypad then types digits as text.
                    KeyDownCase{"DeleteWithNumLock", Keysym(SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_NUM), Extended(83)},
                    KeyDownCase{"Keypad7", Keysym(SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NONE), Extended(71)},
                    KeyDownCase{"Keypad3", Keysym(SDL_SCANCODE_KP_3, SDLK_KP_3, KMOD_NONE), Extended(81)},
                    KeyDownCase{"Keypad0", Keysym(SDL_SCANCODE_KP_0, SDLK_KP_0, KMOD_NONE), Extended(82)},
                    KeyDownCase{"KeypadPoint", Keysym(SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, KMOD_NONE), Extended(83)},
                    KeyDownCase{"Keypad5", Keysym(SDL_SCANCODE_KP_5, SDLK_KP_5, KMOD_NONE), std::nullopt},
                    KeyDownCase{"Keypad7WithNumLock", Keysym(SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NUM), std::nullopt},
                    KeyDownCase{"CtrlC", Keysym(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL), Character(3)},
                    // Ctrl with a letter follows the layout (here a French keyboard's A key, where Q is).
                    KeyDownCase{"CtrlAOnAzerty", Keysym(SDL_SCANCODE_Q, SDLK_a, KMOD_RCTRL), Character(1)},
                    // Alt with a letter follows the key's place, as scan codes do.
                    KeyDownCase{"AltQ", Keysym(SDL_SCANCODE_Q, SDLK_q, KMOD_LALT), Extended(16)},
                    KeyDownCase{"AltZ", Keysym(SDL_SCANCODE_Z, SDLK_z, KMOD_LALT), Extended(44)},
                    KeyDownCase{"Alt1", Keysym(SDL_SCANCODE_1, SDLK_1, KMOD_LALT), Extended(120)},
                    KeyDownCase{"Alt0", Keysym(SDL_SCANCODE_0, SDLK_0, KMOD_LALT), Extended(129)},
                    // AltGr types characters on many layouts; they arrive as text.
                    KeyDownCase{"AltGrQ", Keysym(SDL_SCANCODE_Q, SDLK_q, KMOD_RALT), std::nullopt},
                    KeyDownCase{"PlainLetter", Keysym(SDL_SCANCODE_A, SDLK_a, KMOD_NONE), std::nullopt},
                    KeyDownCase{"ShiftLetter", Keysym(SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT | KMOD_CAPS), std::nullopt},
                    KeyDownCase{"Space", Keysym(SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_NONE), std::nullopt},
                    KeyDownCase{"ShiftAlone", Keysym(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT), std::nullopt}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

struct TextCase {
  const char* name;
  // Passed as a plain C string, so a row's text ends at its first zero byte.
  const char* utf8;
  // One key for each character that survives, in typing order; an empty list means that the whole
  // text is dropped without a substitute key.
  std::vector<KeyPress> expected;
};

class TypedText : public testing::TestWithParam<TextCase> {};

TEST_P(TypedText, ArrivesInCodePage437) { EXPECT_EQ(KeysForText(GetParam().utf8), GetParam().expected); }

// Two UTF-8 bytes can make one key: C3 A9 is é, which is 0x82 in code page 437. In BrokenUtf8 the
// literal is split because a hex escape would otherwise take the following a as another digit; the
// lone C3 and the FF vanish and the a between them stays. The overlong bytes C1 A1 and E0 83 A9
// would decode to a and é, both of which the code page has, so only a strict decoder leaves just
// the x.
INSTANTIATE_TEST_SUITE_P(
    Texts, TypedText,
    testing::Values(TextCase{"Letter", "a", {Character('a')}},
                    TextCase{"CapitalAndDigit", "Q7", {Character('Q'), Character('7')}},
                    TextCase{"Space", " ", {Character(' ')}},
                    TextCase{"Accented", "\xC3\xA9\xC3\xBC", {Character(0x82), Character(0x81)}},
                    TextCase{"Pound", "\xC2\xA3", {Character(0x9C)}}, TextCase{"SharpS", "\xC3\x9F", {Character(0xE1)}},
                    TextCase{"EuroIsNotThere", "\xE2\x82\xAC", {}},
                    TextCase{"EmojiIsNotThere", "x\xF0\x9F\x98\x80y", {Character('x'), Character('y')}},
                    TextCase{"BrokenUtf8",
                             "\xC3"
                             "a\xFF",
                             {Character('a')}},
                    TextCase{"OverlongFormsAreRefused", "\xC1\xA1x\xE0\x83\xA9", {Character('x')}}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

struct WindowKeyCase {
  const char* name;
  SDL_Keysym key;
  // kNone means that the window claims nothing.
  WindowAction expected;
};

class WindowKey : public testing::TestWithParam<WindowKeyCase> {};

TEST_P(WindowKey, NeedsAlt) { EXPECT_EQ(WindowActionFor(GetParam().key), GetParam().expected); }

// Either Alt key works with Enter, and Ctrl held as well does not cancel Alt+S. The rows without
// Alt show that the same keys stay free for the game, and Alt+F12 shows that Alt alone is not
// enough: it has a code in the key-down table and must not be taken here.
INSTANTIATE_TEST_SUITE_P(
    Keys, WindowKey,
    testing::Values(
        WindowKeyCase{"AltEnter", Keysym(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT), WindowAction::kToggleFullscreen},
        WindowKeyCase{"AltKeypadEnter", Keysym(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_RALT),
                      WindowAction::kToggleFullscreen},
        WindowKeyCase{"AltM", Keysym(SDL_SCANCODE_M, SDLK_m, KMOD_LALT), WindowAction::kToggleMute},
        WindowKeyCase{"AltS", Keysym(SDL_SCANCODE_S, SDLK_s, KMOD_LALT), WindowAction::kScreenshot},
        WindowKeyCase{"CtrlAltS", Keysym(SDL_SCANCODE_S, SDLK_s, KMOD_LALT | KMOD_LCTRL), WindowAction::kScreenshot},
        WindowKeyCase{"Enter", Keysym(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE), WindowAction::kNone},
        WindowKeyCase{"S", Keysym(SDL_SCANCODE_S, SDLK_s, KMOD_NONE), WindowAction::kNone},
        WindowKeyCase{"CtrlS", Keysym(SDL_SCANCODE_S, SDLK_s, KMOD_LCTRL), WindowAction::kNone},
        WindowKeyCase{"AltF12", Keysym(SDL_SCANCODE_F12, SDLK_F12, KMOD_LALT), WindowAction::kNone}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

}  // namespace
}  // namespace gibbetry
