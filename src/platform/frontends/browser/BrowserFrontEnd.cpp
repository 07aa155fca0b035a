#include "platform/frontends/browser/BrowserFrontEnd.h"

#include <emscripten.h>

#include "platform/ProgramControl.h"
#include "platform/frontends/browser/PageKeys.h"
#include "platform/ega/Framebuffer.h"
#include "platform/ega/Palette.h"
#include "platform/text/TextScreen.h"

// The page's side of each call is in page/gibbetry-page.js, under the name GibbetryPage.
EM_JS(int, page_next_key, (), { return GibbetryPage.nextKey(); });
EM_ASYNC_JS(void, page_wait, (double milliseconds), { await GibbetryPage.wait(milliseconds); });
EM_JS(int, page_stop_requested, (), { return GibbetryPage.stopRequested ? 1 : 0; });
EM_JS(void, page_show, (const std::uint8_t* rgba, const char* text, int cursor_row, int cursor_column,
                        std::uint32_t cursor_rgb),
      { GibbetryPage.show(HEAPU8.subarray(rgba, rgba + 640 * 350 * 4), UTF8ToString(text), cursor_row, cursor_column,
                          cursor_rgb); });
EM_JS(void, page_finished, (), { GibbetryPage.finished(); });

namespace gibbetry {

namespace {
constexpr int kBytesPerPixel = 4;
constexpr std::uint8_t kOpaque = 255;
}  // namespace

BrowserFrontEnd::BrowserFrontEnd() : speaker_(OpenSpeaker([] { return emscripten_get_now() / 1000.0; }, false)) {}

double BrowserFrontEnd::NowSeconds() { return emscripten_get_now() / 1000.0; }

void BrowserFrontEnd::PollInput(InputSink& sink) {
  for (int packed = page_next_key(); packed >= 0; packed = page_next_key()) sink.KeyPressed(UnpackPageKey(packed));
}

void BrowserFrontEnd::WaitForInput(std::optional<double> deadline_s, InputSink& sink) {
  // A negative time asks the page to wait for a key alone.
  page_wait(deadline_s ? std::max(0.0, (*deadline_s - NowSeconds()) * 1000.0) : -1.0);
  // The page asked for a new game (a word list was loaded): stop like a machine switched off.
  if (page_stop_requested()) throw RunStopped{0};
  PollInput(sink);
}

void BrowserFrontEnd::ScreenChanged(const ScreenView& view) {
  const std::vector<std::uint8_t>& pixels = view.pixels.Pixels();
  rgba_.resize(pixels.size() * kBytesPerPixel);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const std::uint32_t rgb = view.palette.Rgb(pixels[i]);
    rgba_[i * kBytesPerPixel] = static_cast<std::uint8_t>(rgb >> 16);
    rgba_[i * kBytesPerPixel + 1] = static_cast<std::uint8_t>(rgb >> 8);
    rgba_[i * kBytesPerPixel + 2] = static_cast<std::uint8_t>(rgb);
    rgba_[i * kBytesPerPixel + 3] = kOpaque;
  }
  const std::optional<TypingCursor>& cursor = view.cursor;
  page_show(rgba_.data(), view.text.DumpUtf8().c_str(), cursor ? cursor->row : 0, cursor ? cursor->column : 0,
            cursor ? view.palette.Rgb(cursor->colour) : 0);
}

void BrowserFrontEnd::ProgramFinished(const ScreenView& view) {
  ScreenChanged(view);
  page_finished();
}

}  // namespace gibbetry
