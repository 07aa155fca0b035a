#pragma once
#include <string>
#include <string_view>

namespace gibbetry {

// One line for the player, ending in a newline: "gibbetry: " and the message, with every byte
// that is not printable escaped (a message may quote a file's bytes or the command line).
std::string UserMessageLine(std::string_view message);

// Writes that line to standard error.
void TellUser(std::string_view message);

}  // namespace gibbetry
