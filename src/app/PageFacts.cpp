// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/PageFacts.h"

#include <sstream>

#include "platform/ega/Framebuffer.h"
#include "platform/text/TextScreen.h"

namespace gibbetry {

ScreenFacts PageFactsOf(const ScreenView& view) {
  ShownScreen screen{{}, [&view](int x, int y) { return static_cast<int>(view.pixels.At(x, y)); },
                     view.cursor.has_value()};
  std::istringstream rows(view.text.DumpUtf8());
  for (std::string row; std::getline(rows, row);) screen.rows.push_back(row);
  return ReadScreenFacts(screen);
}

std::string PageFactsJson(const ScreenView& view) { return ScreenFactsJson(PageFactsOf(view)); }

}  // namespace gibbetry
