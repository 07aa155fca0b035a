// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <array>
#include <span>
#include <string>

#include "platform/ega/ChangedRows.h"
#include "platform/machine/FrontEnd.h"
#include "platform/text/TextScreen.h"
#include "presentation/ScreenFacts.h"

namespace gibbetry {

// The facts of the machine's screen for the web page's helpers (ScreenFacts), read from its text
// cells as the text dump shows them, its pixels and its typing cursor. They are kept from frame
// to frame, since the page asks at every frame and a key changes a few rows: a text row's
// characters are read again only where its cells or its pixel rows changed. A new one reads
// every row.
class PageFacts {
 public:
  // `changed` holds the pixel rows that differ from the last frame given.
  const ScreenFacts& Of(const ScreenView& view, std::span<const ega::RowSpan> changed);
  // The same as the JSON object that the page is handed.
  std::string Json(const ScreenView& view, std::span<const ega::RowSpan> changed) {
    return ScreenFactsJson(Of(view, changed));
  }

 private:
  void ReadRow(const TextScreen& text, int row);

  ShownScreen screen_;
  std::array<TextCell, kTextColumns * kTextRows> cells_{};  // the cells that the characters were read from
  bool read_ = false;
  ScreenFacts facts_;
};

}  // namespace gibbetry
