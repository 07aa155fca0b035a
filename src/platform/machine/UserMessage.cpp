/*
 * Writes a message to standard error as one prefixed line, made printable first.
 */
#include "platform/machine/UserMessage.h"

#include <iostream>

#include "platform/text/PrintableText.h"

namespace gibbetry {

void TellUser(std::string_view message) { std::cerr << "gibbetry: " << PrintableText(message) << '\n' << std::flush; }

}  // namespace gibbetry
