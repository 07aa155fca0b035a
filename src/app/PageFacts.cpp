// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/PageFacts.h"

#include "platform/ega/Framebuffer.h"
#include "platform/text/TextScreen.h"

namespace gibbetry {

ScreenFacts PageFactsOf(const ScreenView& view) {
  ShownScreen screen;
  for (int row = 1; row <= kTextRows; ++row)
    for (int column = 1; column <= kTextColumns; ++column)
      screen.characters[static_cast<std::size_t>((row - 1) * kTextColumns + column - 1)] =
          view.text.Shown(row, column) ? static_cast<char>(view.text.Cell(row, column).code) : ' ';
  screen.pixels = view.pixels.Pixels().data();
  screen.typing = view.cursor.has_value();
  return ReadScreenFacts(screen);
}

std::string PageFactsJson(const ScreenView& view) { return ScreenFactsJson(PageFactsOf(view)); }

}  // namespace gibbetry
