// SPDX-License-Identifier: GPL-2.0-or-later
#include "PsfFont.h"

#include <zlib.h>

#include <array>
#include <memory>
#include <stdexcept>

namespace fontconv {
namespace {

constexpr std::array<std::uint8_t, 2> kPsf1Magic = {0x36, 0x04};
constexpr std::array<std::uint8_t, 4> kPsf2Magic = {0x72, 0xb5, 0x4a, 0x86};
constexpr std::size_t kPsf1HeaderSize = 4;
constexpr std::size_t kPsf2HeaderSize = 32;
constexpr std::uint8_t kPsf1Mode512 = 0x01;

template <std::size_t N>
bool StartsWith(std::span<const std::uint8_t> bytes, const std::array<std::uint8_t, N>& magic) {
  // The size test has to come first, since std::equal would read past the end of a file shorter
  // than the magic.
  return bytes.size() >= N && std::equal(magic.begin(), magic.end(), bytes.begin());
}

// The offset is not checked here: ParsePsf2 first makes sure of 32 bytes, and its last read, at
// 28, ends with byte 31. The bytes are widened to unsigned before the shift because a byte of 80h
// or more shifted by 24 would not fit a signed int.
std::uint32_t LittleEndian32(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::uint32_t>(bytes[offset]) | static_cast<std::uint32_t>(bytes[offset + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[offset + 2]) << 16 | static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}

// Copies the glyph bitmaps that follow the header, after checking that the file holds them all.
PsfFont TakeBitmaps(std::span<const std::uint8_t> bytes, std::size_t header_size, int width, int height,
                    std::uint32_t glyph_count) {
  // Limits far above any console font keep the size arithmetic below clear of overflow.
  constexpr std::uint32_t kMaxGlyphs = 65536;
  // At these limits a font takes 32 x 256 x 65536 = 536870912 bytes, which also keeps the int
  // product in Glyph in range.
  constexpr int kMaxSide = 256;
  if (width < 1 || width > kMaxSide || height < 1 || height > kMaxSide || glyph_count < 1 || glyph_count > kMaxGlyphs)
    throw std::runtime_error("implausible font dimensions");
  PsfFont font{width, height, static_cast<int>(glyph_count), {}};
  const std::size_t size = static_cast<std::size_t>(font.BytesPerGlyph()) * glyph_count;
  // Comparing the header size first keeps the unsigned subtraction from wrapping. Bytes after the
  // bitmaps are allowed and ignored.
  if (header_size > bytes.size() || bytes.size() - header_size < size)
    throw std::runtime_error("the file ends inside the glyph bitmaps");
  const auto begin = bytes.begin() + static_cast<std::ptrdiff_t>(header_size);
  font.bitmaps.assign(begin, begin + static_cast<std::ptrdiff_t>(size));
  return font;
}

// PSF1 glyphs have a fixed width of 8, so byte 3 is both the height and the number of bytes per
// glyph.
PsfFont ParsePsf1(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kPsf1HeaderSize) throw std::runtime_error("the PSF1 header is cut short");
  const std::uint32_t glyphs = (bytes[2] & kPsf1Mode512) ? 512 : 256;
  return TakeBitmaps(bytes, kPsf1HeaderSize, 8, bytes[3], glyphs);
}

PsfFont ParsePsf2(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kPsf2HeaderSize) throw std::runtime_error("the PSF2 header is cut short");
  // The bitmaps start where this field says, which may be beyond the 32 bytes read here.
  const std::uint32_t header_size = LittleEndian32(bytes, 8);
  const std::uint32_t glyphs = LittleEndian32(bytes, 16);
  const std::uint32_t glyph_size = LittleEndian32(bytes, 20);
  const std::uint32_t height = LittleEndian32(bytes, 24);
  const std::uint32_t width = LittleEndian32(bytes, 28);
  if (header_size < kPsf2HeaderSize) throw std::runtime_error("the PSF2 header size is too small");
  // The limits are tested before the product, so neither width + 7 nor the product can wrap, and
  // the casts to int below lose nothing. A 9 x 14 font needs (9 + 7) / 8 = 2 bytes a row and so a
  // glyph size of 28.
  if (width > 256 || height > 256 || glyph_size != (width + 7) / 8 * height)
    throw std::runtime_error("the PSF2 glyph size does not match its width and height");
  return TakeBitmaps(bytes, header_size, static_cast<int>(width), static_cast<int>(height), glyphs);
}

}  // namespace

std::span<const std::uint8_t> PsfFont::Glyph(int index) const {
  if (index < 0 || index >= glyph_count) throw std::out_of_range("no glyph " + std::to_string(index) + " in the font");
  // The span points into bitmaps, so it is valid only while the font lives and its bitmaps are
  // left unchanged.
  return std::span<const std::uint8_t>(bitmaps).subspan(static_cast<std::size_t>(index * BytesPerGlyph()),
                                                        static_cast<std::size_t>(BytesPerGlyph()));
}

PsfFont ParsePsf(std::span<const std::uint8_t> bytes) {
  if (StartsWith(bytes, kPsf1Magic)) return ParsePsf1(bytes);
  if (StartsWith(bytes, kPsf2Magic)) return ParsePsf2(bytes);
  throw std::runtime_error("not a PSF font (unknown magic number)");
}

std::vector<std::uint8_t> ReadGzipFile(const std::string& path) {
  const std::unique_ptr<gzFile_s, int (*)(gzFile)> file(gzopen(path.c_str(), "rb"), gzclose);
  if (!file) throw std::runtime_error("cannot open " + path);
  std::vector<std::uint8_t> bytes;
  std::array<std::uint8_t, 4096> chunk{};
  for (;;) {
    const int got = gzread(file.get(), chunk.data(), static_cast<unsigned>(chunk.size()));
    if (got < 0) throw std::runtime_error("cannot decompress " + path);
    if (got == 0) break;
    // A read may fill only part of the chunk, so just the bytes it delivered are taken.
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
  }
  return bytes;
}

}  // namespace fontconv
