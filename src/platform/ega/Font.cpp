#include "platform/ega/Font.h"

#include "Cp437FontTable.h"

namespace gibbetry::ega {

const std::array<std::uint8_t, kGlyphHeight>& Cp437Glyph(std::uint8_t code) { return generated::kCp437Font[code]; }

void DrawGlyph(Framebuffer& fb, int row, int column, std::uint8_t code, std::uint8_t foreground,
               std::uint8_t background) {
  const int left = (column - 1) * kGlyphWidth;
  const int top = (row - 1) * kGlyphHeight;
  const auto& glyph = Cp437Glyph(code);
  for (int y = 0; y < kGlyphHeight; ++y) {
    const unsigned bits = glyph[static_cast<std::size_t>(y)];
    for (int x = 0; x < kGlyphWidth; ++x) {
      const bool lit = (bits >> (kGlyphWidth - 1 - x)) & 1U;
      fb.Set(left + x, top + y, lit ? foreground : background);
    }
  }
}

}  // namespace gibbetry::ega
