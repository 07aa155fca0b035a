// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/ega/PngFile.h"

#include <png.h>

#include <array>
#include <filesystem>
#include <stdexcept>

#include "platform/RuntimeError.h"
#include "platform/files/ReplacementFile.h"

namespace gibbetry::ega {

namespace {

// Turns the screen's colour numbers into RGB pixels, encodes pixels as PNG bytes with libpng, and
// reads PNG files back into the same 0xRRGGBB form. Every write goes through WriteThrough, which
// encodes first, fills a ReplacementFile and leaves the last step to a callback: Commit replaces
// an existing file, CommitIfNew gives way to one.
constexpr int kRgbChannels = 3;
constexpr int kRgbaChannels = 4;
// Pictures beyond this many pixels are refused before any memory is taken for them.
constexpr std::size_t kMaxPixels = std::size_t{1} << 26;

// The picture encoded as a PNG file's bytes, by libpng's simplified interface.
std::string EncodePng(const RgbImage& picture) {
  // The signs are tested before the casts, since a negative side would become a huge unsigned one.
  // The count must match exactly, because libpng reads width x height pixels from the buffer
  // without being told its length.
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.pixels.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height))
    throw std::runtime_error("cannot make a picture of " + std::to_string(picture.pixels.size()) + " pixels as " +
                             std::to_string(picture.width) + " x " + std::to_string(picture.height));
  std::vector<png_byte> rgb;
  rgb.reserve(picture.pixels.size() * kRgbChannels);
  // Shifts put red first whatever the machine's byte order: 0xAA5500 becomes AA, 55, 00.
  for (const std::uint32_t colour : picture.pixels) {
    rgb.push_back(static_cast<png_byte>(colour >> 16));
    rgb.push_back(static_cast<png_byte>(colour >> 8));
    rgb.push_back(static_cast<png_byte>(colour));
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  std::string bytes;
  // The first call only measures. The second writes into a string of that size and sets `size` to
  // the bytes written, to which the string is then cut. A row stride of 0 means rows without
  // padding.
  if (png_image_write_get_memory_size(image, size, 0, rgb.data(), 0, nullptr)) {
    bytes.resize(size);
    if (png_image_write_to_memory(&image, bytes.data(), &size, 0, rgb.data(), 0, nullptr)) {
      bytes.resize(size);
      return bytes;
    }
  }
  const std::string complaint = image.message;
  png_image_free(&image);
  throw std::runtime_error("cannot make the picture: " + complaint);
}

}  // namespace

RgbImage ToRgb(const Framebuffer& fb, const Palette& palette) {
  std::array<std::uint32_t, 16> colours{};
  // Sixteen lookups serve all 224,000 pixels. Rgb throws for a display colour outside 0 to 63, so
  // such an entry stops the conversion even if no pixel uses it.
  for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = palette.Rgb(static_cast<int>(i));
  RgbImage image{kWidth, kHeight, {}};
  image.pixels.reserve(fb.Pixels().size());
  for (const std::uint8_t colour : fb.Pixels()) image.pixels.push_back(colours[colour & 0x0F]);
  return image;
}

namespace {

// Writes the picture to a new file beside `path` and has `put_in_place` put it there; what it
// answers is the answer. Errors name the path.
bool WriteThrough(const std::string& path, const RgbImage& picture, bool (*put_in_place)(ReplacementFile&)) {
  // Encoding comes before the try and before any file is made, so a picture that cannot be encoded
  // leaves the folder untouched and its std::runtime_error passes unchanged.
  const std::string bytes = EncodePng(picture);
  const std::filesystem::path target(path);
  if (target.filename().empty())
    throw RuntimeError(error::kBadFileName, "cannot write the picture " + path + ": it names a folder, not a file");
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  try {
    ReplacementFile file(folder, target.filename().string());
    file.Write(bytes);
    return put_in_place(file);
  } catch (const RuntimeError& failure) {
    throw RuntimeError(failure.Number(), "cannot write the picture " + path + ": " + failure.Detail(),
                       failure.FileName());
  }
}

}  // namespace

void WritePng(const std::string& path, const RgbImage& picture) {
  WriteThrough(path, picture, [](ReplacementFile& file) {
    file.Commit();
    return true;
  });
}

bool WriteNewPng(const std::string& path, const Framebuffer& fb, const Palette& palette) {
  return WriteThrough(path, ToRgb(fb, palette), [](ReplacementFile& file) { return file.CommitIfNew(); });
}

void WritePng(const std::string& path, const Framebuffer& fb, const Palette& palette) {
  WritePng(path, ToRgb(fb, palette));
}

RgbImage ReadPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  std::string complaint;
  std::vector<png_byte> rgba;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    complaint = image.message;
  } else if (std::size_t{image.width} * image.height > kMaxPixels) {
    complaint = "the picture is too large";
  } else {
    // Alpha is asked for although it is dropped below: asked for plain RGB, libpng would blend
    // translucent pixels with a background and change their colours.
    image.format = PNG_FORMAT_RGBA;
    rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) complaint = image.message;
  }
  // Needed above all after the size refusal, where the header has been read but no finishing call
  // has released libpng's state.
  png_image_free(&image);
  if (!complaint.empty()) throw std::runtime_error("cannot read the picture " + path + ": " + complaint);
  // The pixel limit keeps each side at or below 67,108,864, so the casts to int cannot overflow.
  RgbImage result{static_cast<int>(image.width), static_cast<int>(image.height), {}};
  result.pixels.reserve(rgba.size() / kRgbaChannels);
  for (std::size_t i = 0; i < rgba.size(); i += kRgbaChannels)
    result.pixels.push_back(std::uint32_t{rgba[i]} << 16 | std::uint32_t{rgba[i + 1]} << 8 | rgba[i + 2]);
  return result;
}

}  // namespace gibbetry::ega
