// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Keys.h"
#include "platform/text/TextScreen.h"

namespace gibbetry {

inline constexpr int kMaxLineLength = 255;

// Reads one edited line at the cursor: characters are echoed as typed; Left/Right, Home/End,
// Ins (insert or overwrite), Del, Backspace, Esc (clears the line) edit; Enter ends the line
// and moves the cursor to the start of the next row. `next_key` waits for the next key.
std::string ReadEditedLine(TextScreen& screen, const std::function<KeyPress()>& next_key);

// The answer of a prompted input: outer blanks dropped, a text inside double quotes taken
// from inside them; nullopt when the answer must be asked again ("Redo from start").
std::optional<std::string> ParsePromptedAnswer(std::string_view typed);

}  // namespace gibbetry
