#include "platform/ega/PngFile.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace gibbetry::ega {

namespace {

// Pictures beyond this many pixels are refused before any memory is taken for them.
constexpr std::size_t kMaxPixels = std::size_t{1} << 26;
constexpr int kRgbChannels = 3;

// libpng reports errors by calling back and then jumping out of the library. Everything the
// jumping functions keep (the buffers, the complaint) belongs to their caller, so no C++ object
// of theirs is skipped by the jump or left in doubt after it.
void OnPngError(png_structp png, png_const_charp message) {
  *static_cast<std::string*>(png_get_error_ptr(png)) = message;
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

struct RgbRows {
  int width = 0;
  int height = 0;
  std::vector<png_byte> bytes;  // three bytes per pixel, row after row
  std::vector<png_bytep> rows;  // the start of each row in `bytes`

  void Allocate(int new_width, int new_height) {
    width = new_width;
    height = new_height;
    const auto row_bytes = static_cast<std::size_t>(width) * kRgbChannels;
    bytes.assign(row_bytes * static_cast<std::size_t>(height), 0);
    rows.resize(static_cast<std::size_t>(height));
    for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = bytes.data() + y * row_bytes;
  }
};

// Returns false with the complaint filled in when libpng fails.
bool EncodeRgb(std::FILE* file, RgbRows& image, std::string& complaint) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &complaint, OnPngError, OnPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    complaint = "out of memory";
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, image.rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// Any PNG (grey, palette, RGB, with or without alpha, 1 to 16 bits) comes out as 8-bit RGB.
bool DecodeRgb(std::FILE* file, RgbRows& image, std::string& complaint) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &complaint, OnPngError, OnPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    complaint = "out of memory";
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (std::size_t{width} * height > kMaxPixels) png_error(png, "the picture is too large");
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_strip_alpha(png);
  png_set_gray_to_rgb(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_channels(png, info) != kRgbChannels) png_error(png, "the picture has an unusual colour format");
  image.Allocate(static_cast<int>(width), static_cast<int>(height));
  png_read_image(png, image.rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

std::string LastSystemError() { return std::system_category().message(errno); }

[[noreturn]] void Fail(const std::string& what, const std::string& path, const std::string& why) {
  throw std::runtime_error("cannot " + what + " the picture " + path + ": " + why);
}

// A new file beside the target, renamed over it only once it is complete: a reader never sees
// a half-written picture, and a failed write leaves the old one as it was.
class ReplacementFile {
 public:
  explicit ReplacementFile(const std::string& target) : target_(target), temporary_(target + ".XXXXXX") {
    const int descriptor = mkstemp(temporary_.data());
    if (descriptor < 0) Fail("write", target_, LastSystemError());
    // mkstemp makes the file private; a picture is as readable as any file the user saves.
    fchmod(descriptor, S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH);
    file_ = fdopen(descriptor, "wb");
    if (!file_) {
      close(descriptor);
      std::remove(temporary_.c_str());
      Fail("write", target_, LastSystemError());
    }
  }
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;
  ~ReplacementFile() {
    if (file_) std::fclose(file_);
    if (!committed_) std::remove(temporary_.c_str());
  }

  std::FILE* Stream() const { return file_; }

  void Commit() {
    const int closed = std::fclose(file_);
    file_ = nullptr;
    if (closed != 0) Fail("write", target_, LastSystemError());
    std::error_code error;
    std::filesystem::rename(temporary_, target_, error);
    if (error) Fail("write", target_, error.message());
    committed_ = true;
  }

 private:
  std::string target_;
  std::string temporary_;
  std::FILE* file_ = nullptr;
  bool committed_ = false;
};

}  // namespace

RgbImage ToRgb(const Framebuffer& fb, const Palette& palette) {
  std::array<std::uint32_t, 16> colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = palette.Rgb(static_cast<int>(i));
  RgbImage image{kWidth, kHeight, {}};
  image.pixels.reserve(fb.Pixels().size());
  for (const std::uint8_t colour : fb.Pixels()) image.pixels.push_back(colours[colour & 0x0F]);
  return image;
}

void WritePng(const std::string& path, const Framebuffer& fb, const Palette& palette) {
  const RgbImage picture = ToRgb(fb, palette);
  RgbRows image;
  image.Allocate(picture.width, picture.height);
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    const std::uint32_t rgb = picture.pixels[i];
    image.bytes[3 * i] = static_cast<png_byte>(rgb >> 16);
    image.bytes[3 * i + 1] = static_cast<png_byte>(rgb >> 8);
    image.bytes[3 * i + 2] = static_cast<png_byte>(rgb);
  }
  ReplacementFile file(path);
  std::string complaint;
  if (!EncodeRgb(file.Stream(), image, complaint)) Fail("write", path, complaint);
  file.Commit();
}

RgbImage ReadPng(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) Fail("read", path, LastSystemError());
  std::array<png_byte, 8> signature{};
  const bool is_png = std::fread(signature.data(), 1, signature.size(), file) == signature.size() &&
                      png_sig_cmp(signature.data(), 0, signature.size()) == 0;
  std::rewind(file);
  RgbRows image;
  std::string complaint = "it is not a PNG file";
  const bool decoded = is_png && DecodeRgb(file, image, complaint);
  std::fclose(file);
  if (!decoded) Fail("read", path, complaint);
  RgbImage result{image.width, image.height, {}};
  result.pixels.reserve(image.bytes.size() / kRgbChannels);
  for (std::size_t i = 0; i < image.bytes.size(); i += kRgbChannels)
    result.pixels.push_back(std::uint32_t{image.bytes[i]} << 16 | std::uint32_t{image.bytes[i + 1]} << 8 |
                            image.bytes[i + 2]);
  return result;
}

}  // namespace gibbetry::ega
