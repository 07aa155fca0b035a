#include "platform/frontends/window/SdlWindow.h"

#include <array>
#include <iostream>
#include <stdexcept>
#include <string>

#include "platform/ega/Font.h"
#include "platform/frontends/window/ScreenLayout.h"
#include "platform/sdl/SdlLibrary.h"

namespace gibbetry {

namespace {

constexpr PixelSize kDesktopWhenUnknown{1024, 768};
// The cursor's underline covers the cell's two lowest pixel rows.
constexpr int kUnderlineTop = ega::kGlyphHeight - 2;

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what + ": " + Sdl().GetError()); }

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
  window_.reset(Sdl().CreateWindow("Gibbetry", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height, flags));
  if (!window_) Fail("cannot open a window");
  ShowPointer(!options.fullscreen);

  renderer_.reset(Sdl().CreateRenderer(window_.get(), -1, SDL_RENDERER_TARGETTEXTURE));
  if (!renderer_) renderer_.reset(Sdl().CreateRenderer(window_.get(), -1, 0));
  if (!renderer_) Fail("cannot draw in the window");

  picture_.reset(Sdl().CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, ega::kWidth, ega::kHeight));
  if (!picture_) Fail("cannot make the screen's texture");
  Sdl().SetTextureScaleMode(picture_.get(), SDL_ScaleModeNearest);
}

SdlWindow::~SdlWindow() = default;

void SdlWindow::Upload(const ega::Framebuffer& pixels, const ega::Palette& palette) {
  std::array<Uint32, 16> colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = 0xFF000000u | palette.Rgb(static_cast<int>(i));
  void* memory = nullptr;
  int pitch_bytes = 0;
  if (Sdl().LockTexture(picture_.get(), nullptr, &memory, &pitch_bytes) != 0) return;
  const std::uint8_t* source = pixels.Pixels().data();
  for (int y = 0; y < ega::kHeight; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(memory) + y * pitch_bytes);
    for (int x = 0; x < ega::kWidth; ++x) row[x] = colours[*source++ & 0x0F];
  }
  Sdl().UnlockTexture(picture_.get());
}

SDL_Texture* SdlWindow::ScaledTexture(int width, int height) {
  if (!Sdl().RenderTargetSupported(renderer_.get())) return nullptr;
  if (scaled_ && width == scaled_size_.width && height == scaled_size_.height) return scaled_.get();
  scaled_.reset(Sdl().CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
  scaled_drawn_ = false;
  if (!scaled_) return nullptr;
  scaled_size_ = PixelSize{width, height};
  return scaled_.get();
}

void SdlWindow::DrawPicture(SDL_Texture* target, const SDL_Rect& destination) {
  // The widened picture lives only while it is drawn from: the kept scaled picture is the one
  // copy at the window's size that lasts between frames.
  std::unique_ptr<SDL_Texture, Deleters> widened;
  if (destination.h % ega::kHeight == 0 && Sdl().RenderTargetSupported(renderer_.get())) {
    widened.reset(Sdl().CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                    ega::kWidth * WideningFactor(destination.w), destination.h));
    if (widened) Sdl().SetTextureScaleMode(widened.get(), SDL_ScaleModeLinear);
  }
  if (widened) {
    // Whole rows and columns per pixel first, then a smooth narrowing across only.
    Sdl().SetRenderTarget(renderer_.get(), widened.get());
    Sdl().RenderCopy(renderer_.get(), picture_.get(), nullptr, nullptr);
    Sdl().SetRenderTarget(renderer_.get(), target);
    Sdl().RenderCopy(renderer_.get(), widened.get(), nullptr, &destination);
  } else {
    // Smaller than one row per pixel row: smooth scaling loses less than dropping rows.
    Sdl().SetRenderTarget(renderer_.get(), target);
    Sdl().SetTextureScaleMode(picture_.get(), SDL_ScaleModeLinear);
    Sdl().RenderCopy(renderer_.get(), picture_.get(), nullptr, &destination);
    Sdl().SetTextureScaleMode(picture_.get(), SDL_ScaleModeNearest);
  }
  Sdl().SetRenderTarget(renderer_.get(), nullptr);
}

void SdlWindow::Show(const ega::Framebuffer& pixels, const ega::Palette& palette, std::uint64_t version,
                     const std::optional<TypingCursor>& underline) {
  PixelSize output;
  Sdl().GetRendererOutputSize(renderer_.get(), &output.width, &output.height);
  const PixelRect place = PictureRect(output);
  const SDL_Rect destination{place.x, place.y, place.width, place.height};

  // The scaled picture is kept, so that a frame that only blinks the cursor costs a copy.
  SDL_Texture* scaled = ScaledTexture(place.width, place.height);
  if (scaled && !(scaled_drawn_ && version == drawn_version_)) {
    Upload(pixels, palette);
    DrawPicture(scaled, SDL_Rect{0, 0, place.width, place.height});
    drawn_version_ = version;
    scaled_drawn_ = true;
  }

  Sdl().SetRenderTarget(renderer_.get(), nullptr);
  Sdl().SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
  Sdl().RenderClear(renderer_.get());
  if (scaled) {
    Sdl().RenderCopy(renderer_.get(), scaled, nullptr, &destination);
  } else {
    Upload(pixels, palette);
    DrawPicture(nullptr, destination);
  }
  if (underline) {
    // The cell's two lowest pixel rows, in window pixels.
    const int left = (underline->column - 1) * ega::kGlyphWidth, top = (underline->row - 1) * ega::kGlyphHeight;
    const auto across = [&](int x) { return place.x + x * place.width / ega::kWidth; };
    const auto down = [&](int y) { return place.y + y * place.height / ega::kHeight; };
    const SDL_Rect bar{across(left), down(top + kUnderlineTop), across(left + ega::kGlyphWidth) - across(left),
                       down(top + ega::kGlyphHeight) - down(top + kUnderlineTop)};
    const std::uint32_t rgb = palette.Rgb(underline->colour & 0x0F);
    Sdl().SetRenderDrawColor(renderer_.get(), static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), 255);
    Sdl().RenderFillRect(renderer_.get(), &bar);
  }
  Sdl().RenderPresent(renderer_.get());
}

void SdlWindow::ToggleFullscreen() {
  const bool fullscreen = (Sdl().GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
  if (Sdl().SetWindowFullscreen(window_.get(), fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    std::cerr << "gibbetry: cannot change to " << (fullscreen ? "a window" : "fullscreen") << ": " << Sdl().GetError() << '\n';
    return;
  }
  ShowPointer(fullscreen);
}

}  // namespace gibbetry
