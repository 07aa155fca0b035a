// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/frontends/window/SdlWindow.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/ega/ChangedRows.h"
#include "platform/ega/Font.h"
#include "platform/frontends/window/ScreenLayout.h"
#include "platform/text/UserMessage.h"
#include "platform/sdl/SdlLibrary.h"

namespace gibbetry {

namespace {

constexpr PixelSize kDesktopWhenUnknown{1024, 768};
// The cursor's underline covers the cell's two lowest pixel rows.
constexpr int kUnderlineTop = ega::kGlyphHeight - 2;
constexpr int kTextRows = ega::kHeight / ega::kGlyphHeight;

// A whole number of window rows per pixel row, drawn sharp.
bool Sharp(const PixelRect& place) { return place.height % ega::kHeight == 0; }

// The streaming texture a part of the picture is widened into. Sharp, it holds a text row, each
// pixel widened to whole window columns and rows, and is narrowed smoothly across only, row for
// row; smaller than one row per pixel row it holds the whole picture, scaled smoothly both ways,
// which loses less than dropping rows.
PixelSize StripSize(const PixelRect& place) {
  if (!Sharp(place)) return PixelSize{ega::kWidth, ega::kHeight};
  return PixelSize{ega::kWidth * WideningFactor(place.width), ega::kGlyphHeight * (place.height / ega::kHeight)};
}

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what + ": " + SdlError()); }

PixelSize DesktopSize() {
  SDL_DisplayMode mode{};
  if (Sdl().GetDesktopDisplayMode(0, &mode) != 0) return kDesktopWhenUnknown;
  return PixelSize{mode.w, mode.h};
}

// The pointer only gets in the way of a fullscreen picture.
void ShowPointer(bool shown) { Sdl().ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE); }

}  // namespace

void SdlWindow::Deleters::operator()(SDL_Window* window) const { Sdl().DestroyWindow(window); }
void SdlWindow::Deleters::operator()(SDL_Renderer* renderer) const { Sdl().DestroyRenderer(renderer); }
void SdlWindow::Deleters::operator()(SDL_Texture* texture) const { Sdl().DestroyTexture(texture); }

SdlWindow::SdlWindow(const FrontEndOptions& options) {
  const PixelSize size = FirstWindowSize(DesktopSize(), options.scale);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_.reset(
      Sdl().CreateWindow("Gibbetry", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height, flags));
  if (!window_) Fail("cannot open a window");
  ShowPointer(!options.fullscreen);

  renderer_.reset(Sdl().CreateRenderer(window_.get(), -1, 0));
  if (!renderer_) Fail("cannot draw in the window");
  SDL_RendererInfo info{};
  keeps_frame_ =
      Sdl().GetRendererInfo(renderer_.get(), &info) == 0 && info.name && std::string_view(info.name) == "software";
  // The first frame's strip, made now so that a renderer that cannot make it is found out
  // before the game starts.
  PixelSize output;
  Sdl().GetRendererOutputSize(renderer_.get(), &output.width, &output.height);
  if (!Strip(StripSize(PictureRect(output)))) Fail("cannot make the screen's texture");
}

SdlWindow::~SdlWindow() = default;

void SdlWindow::Forget() {
  drawn_ = false;
  strip_.reset();
}

SDL_Texture* SdlWindow::Strip(PixelSize size) {
  if (strip_ && size == strip_size_) return strip_.get();
  strip_.reset(Sdl().CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, size.width,
                                   size.height));
  if (!strip_) return nullptr;
  strip_size_ = size;
  Sdl().SetTextureScaleMode(strip_.get(), SDL_ScaleModeLinear);
  return strip_.get();
}

SDL_Rect SdlWindow::DrawStrip(const ega::Framebuffer& pixels, const ega::Palette& palette, const PixelRect& place,
                              int top) {
  const bool sharp = Sharp(place);
  const PixelSize size = StripSize(place);
  const int rows = sharp ? place.height / ega::kHeight : 1;
  const int columns = size.width / ega::kWidth;
  const int count = size.height / rows;
  const SDL_Rect destination{place.x, place.y + top * rows, place.width, sharp ? size.height : place.height};
  SDL_Texture* strip = Strip(size);
  void* memory = nullptr;
  int pitch_bytes = 0;
  if (!strip || Sdl().LockTexture(strip, nullptr, &memory, &pitch_bytes) != 0) return destination;
  std::array<Uint32, 16> colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = palette.Rgb(static_cast<int>(i));
  for (int y = 0; y < count; ++y) {
    const std::uint8_t* source = pixels.Pixels().data() + (top + y) * ega::kWidth;
    auto* first = static_cast<std::uint8_t*>(memory) + y * rows * pitch_bytes;
    Uint32* out = reinterpret_cast<Uint32*>(first);
    for (int x = 0; x < ega::kWidth; ++x) out = std::fill_n(out, columns, colours[source[x] & 0x0F]);
    for (int copy = 1; copy < rows; ++copy)
      std::memcpy(first + copy * pitch_bytes, first, ega::kWidth * columns * sizeof(Uint32));
  }
  Sdl().UnlockTexture(strip);
  Sdl().RenderCopy(renderer_.get(), strip, nullptr, &destination);
  return destination;
}

void SdlWindow::Show(const ega::Framebuffer& pixels, const ega::Palette& palette, std::uint64_t version,
                     const std::optional<TypingCursor>& underline) {
  PixelSize output;
  Sdl().GetRendererOutputSize(renderer_.get(), &output.width, &output.height);
  const PixelRect place = PictureRect(output);
  // The picture is drawn a text row at a time, so that a frame draws again only the rows that
  // changed since the last (a guess: the status row, the letters, the alphabet) and the row the
  // underline was on. A window smaller than the picture is drawn in one go.
  const bool by_rows = Sharp(place);
  const auto draw_text_row = [&](int row) {
    return DrawStrip(pixels, palette, place, by_rows ? row * ega::kGlyphHeight : 0);
  };
  // Only the window's own renderer keeps what it drew; a new size or palette changes it all.
  const bool in_part = keeps_frame_ && drawn_ && output == drawn_output_ && palette == drawn_palette_;
  std::array<SDL_Rect, kTextRows + 1> changed{};
  int changed_count = 0;

  if (in_part) {
    std::bitset<kTextRows> rows;
    if (version != drawn_version_) {
      for (const ega::RowSpan& span : ega::TakeChangedRows(pixels, drawn_pixels_))
        for (int row = span.first / ega::kGlyphHeight; row <= (span.end - 1) / ega::kGlyphHeight; ++row) rows.set(row);
      drawn_version_ = version;
    }
    if (underlined_row_) rows.set(*underlined_row_);
    for (int row = 0; row < kTextRows && rows.any(); ++row) {
      if (!rows.test(row)) continue;
      const SDL_Rect drawn = draw_text_row(row);
      if (!by_rows) {
        changed[changed_count++] = drawn;
        break;
      }
      // Neighbouring rows go to the screen as one rectangle.
      SDL_Rect* last = changed_count > 0 ? &changed[changed_count - 1] : nullptr;
      if (last && row > 0 && rows.test(row - 1)) {
        last->h = drawn.y + drawn.h - last->y;
      } else {
        changed[changed_count++] = drawn;
      }
    }
  } else {
    Sdl().SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    Sdl().RenderClear(renderer_.get());
    if (by_rows) {
      for (int row = 0; row < kTextRows; ++row) draw_text_row(row);
    } else {
      draw_text_row(0);
    }
    drawn_ = true;
    drawn_version_ = version;
    drawn_output_ = output;
    drawn_pixels_ = pixels;
    drawn_palette_ = palette;
  }
  underlined_row_.reset();

  if (underline) {
    // The cell's two lowest pixel rows, in window pixels.
    const int left = (underline->column - 1) * ega::kGlyphWidth, top = (underline->row - 1) * ega::kGlyphHeight;
    const auto across = [&](int x) { return place.x + x * place.width / ega::kWidth; };
    const auto down = [&](int y) { return place.y + y * place.height / ega::kHeight; };
    const SDL_Rect bar{across(left), down(top + kUnderlineTop), across(left + ega::kGlyphWidth) - across(left),
                       down(top + ega::kGlyphHeight) - down(top + kUnderlineTop)};
    const std::uint32_t rgb = palette.Rgb(underline->colour & 0x0F);
    Sdl().SetRenderDrawColor(renderer_.get(), static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                             static_cast<Uint8>(rgb), 255);
    Sdl().RenderFillRect(renderer_.get(), &bar);
    underlined_row_ = underline->row - 1;
    changed[changed_count++] = bar;
  }
  if (!in_part) {
    Sdl().RenderPresent(renderer_.get());
    return;
  }
  // SDL's own renderer draws into the window's surface, and presenting would send the whole
  // surface to the screen: the drawing is finished and only the changed rectangles are sent.
  // A surface that cannot take them (it was just lost) is drawn whole at the next frame.
  Sdl().RenderFlush(renderer_.get());
  if (changed_count > 0 && Sdl().UpdateWindowSurfaceRects(window_.get(), changed.data(), changed_count) != 0) Forget();
}

void SdlWindow::ToggleFullscreen() {
  const bool fullscreen = (Sdl().GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
  if (Sdl().SetWindowFullscreen(window_.get(), fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    TellUser(std::string("cannot change to ") + (fullscreen ? "a window" : "fullscreen") + ": " + SdlError());
    return;
  }
  ShowPointer(fullscreen);
}

}  // namespace gibbetry
