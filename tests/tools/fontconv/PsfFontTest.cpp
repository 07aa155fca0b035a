// SPDX-License-Identifier: GPL-2.0-or-later
#include "PsfFont.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "Cp437Table.h"
#include "TestFolder.h"

namespace fontconv {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Tests font parsing, file reading and the composing of a code page 437 table on fonts built in
// memory. The builders make small PSF1 and PSF2 files with predictable bitmaps, so a glyph's bytes
// tell which glyph was read. Damaged fonts are made by shortening a good one or giving it
// inconsistent header fields.
void PutLittleEndian32(Bytes& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A PSF1 font whose glyph n has every row equal to the low byte of n.
Bytes Psf1(int height, bool mode512) {
  Bytes bytes = {0x36, 0x04, static_cast<std::uint8_t>(mode512 ? 1 : 0), static_cast<std::uint8_t>(height)};
  const int glyphs = mode512 ? 512 : 256;
  // The cast keeps the low byte, so in a 512-glyph font glyph 256 looks like glyph 0 and 511 like
  // 255.
  for (int glyph = 0; glyph < glyphs; ++glyph) bytes.insert(bytes.end(), height, static_cast<std::uint8_t>(glyph));
  return bytes;
}

Bytes Psf2(std::uint32_t glyphs, std::uint32_t glyph_size, std::uint32_t height, std::uint32_t width) {
  Bytes bytes = {0x72, 0xb5, 0x4a, 0x86};
  // Seven fields of 4 bytes after the 4 magic bytes make the 32-byte header that the second field
  // announces.
  for (const std::uint32_t field : {0u, 32u, 0u, glyphs, glyph_size, height, width}) PutLittleEndian32(bytes, field);
  bytes.insert(bytes.end(), glyphs * glyph_size, 0xA5);
  return bytes;
}

TEST(ParsePsf, ReadsVersionOneInBothSizes) {
  for (const bool mode512 : {false, true}) {
    const PsfFont font = ParsePsf(Psf1(14, mode512));
    EXPECT_EQ(font.width, 8);
    EXPECT_EQ(font.height, 14);
    EXPECT_EQ(font.glyph_count, mode512 ? 512 : 256);
    // Row 13 is the last of 14, so a wrong glyph stride or bitmap offset is likely to show here.
    EXPECT_EQ(font.Glyph(200)[13], 200);
  }
}

TEST(ParsePsf, ReadsVersionTwoWithWideGlyphs) {
  // Twelve pixels need 2 bytes a row, so 16 rows make 32 bytes a glyph; valid indexes are 0 to 2.
  const PsfFont font = ParsePsf(Psf2(3, 2 * 16, 16, 12));
  EXPECT_EQ(font.width, 12);
  EXPECT_EQ(font.BytesPerRow(), 2);
  EXPECT_EQ(font.Glyph(2).size(), 32u);
  EXPECT_THROW(font.Glyph(3), std::out_of_range);
}

TEST(ParsePsf, RefusesDamagedFonts) {
  Bytes cut_bitmaps = Psf1(14, false);
  cut_bitmaps.pop_back();
  Bytes psf2_cut_header = Psf2(1, 14, 14, 8);
  // Twenty bytes keep the magic but end inside the 32-byte header.
  psf2_cut_header.resize(20);
  // Each case breaks one thing; for example, a glyph size of 15 contradicts 14 rows of 1 byte.
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"empty", {}},
      {"unknown magic", {0x00, 0x01, 0x02, 0x03, 0x04}},
      {"PSF1 header cut", {0x36, 0x04, 0x00}},
      {"PSF1 bitmaps cut", cut_bitmaps},
      {"PSF1 zero height", {0x36, 0x04, 0x00, 0x00}},
      {"PSF2 header cut", psf2_cut_header},
      {"PSF2 glyph size wrong", Psf2(1, 15, 14, 8)},
      {"PSF2 no glyphs", Psf2(0, 14, 14, 8)},
  };
  // The name is added to the failure message, to tell which case was accepted.
  for (const auto& [name, bytes] : cases) EXPECT_THROW(ParsePsf(bytes), std::runtime_error) << name;
}

TEST(ReadGzipFile, ReportsAMissingFile) { EXPECT_THROW(ReadGzipFile("/nonexistent/font.psf.gz"), std::runtime_error); }

TEST(ReadGzipFile, ReadsAPlainFileToo) {
  const gibbetry::testing_support::TestFolder folder;
  const std::filesystem::path path = folder / "plain.psf";
  const Bytes font = Psf1(14, false);
  // The temporary stream closes at the end of this statement, so the bytes are written out before
  // the file is read back.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(font.data()), static_cast<std::streamsize>(font.size()));
  EXPECT_EQ(ReadGzipFile(path.string()), font);
}

TEST(ComposeCp437, TakesThreeGlyphsFromTheSecondFont) {
  const PsfFont cp865 = ParsePsf(Psf1(14, false));
  PsfFont cp850 = ParsePsf(Psf1(14, false));
  // Inverting every byte makes the second font differ from the first everywhere, so each glyph
  // reveals its source.
  for (std::uint8_t& byte : cp850.bitmaps) byte = static_cast<std::uint8_t>(~byte);
  const GlyphTable table = ComposeCp437(cp865, cp850);
  for (int code = 0; code < 256; ++code) {
    // Code 155 must come from glyph 189 of the inverted font, giving 66 (255 - 189); ordinary
    // codes keep their own number.
    const std::uint8_t expected = code == 155   ? static_cast<std::uint8_t>(~189)
                                  : code == 157 ? static_cast<std::uint8_t>(~190)
                                  : code == 175 ? static_cast<std::uint8_t>(~175)
                                                : static_cast<std::uint8_t>(code);
    EXPECT_EQ(table[static_cast<std::size_t>(code)][0], expected) << "code " << code;
  }
}

// The odd-sized font is tried in each position, since a check of one argument alone would miss the
// other.
TEST(ComposeCp437, RefusesFontsOfAnotherCellSize) {
  const PsfFont cell = ParsePsf(Psf1(14, false));
  const PsfFont tall = ParsePsf(Psf1(16, false));
  EXPECT_THROW(ComposeCp437(tall, cell), std::runtime_error);
  EXPECT_THROW(ComposeCp437(cell, tall), std::runtime_error);
}

}  // namespace
}  // namespace fontconv
