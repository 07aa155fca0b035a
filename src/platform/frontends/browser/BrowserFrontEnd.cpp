// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/frontends/browser/BrowserFrontEnd.h"

#include <emscripten.h>

#include <string>
#include <vector>

#include "platform/ProgramControl.h"
#include "platform/frontends/browser/PageKeys.h"
#include "platform/frontends/browser/PageScreen.h"

// The page's side of each call is in page/gibbetry-page.js, under the name GibbetryPage.
EM_JS(int, page_next_key, (), { return GibbetryPage.nextKey(); });
EM_ASYNC_JS(void, page_wait, (double milliseconds), { await GibbetryPage.wait(milliseconds); });
EM_JS(int, page_stop_requested, (), { return GibbetryPage.stopRequested ? 1 : 0; });
// The picture's rows in `spans` (pairs of a first row and an end row) changed.
EM_JS(void, page_show, (const std::uint8_t* rgba, const int* spans, int span_count, int cursor_row, int cursor_column,
                        std::uint32_t cursor_rgb),
      { GibbetryPage.show(HEAPU8.subarray(rgba, rgba + 640 * 350 * 4), HEAP32.slice(spans >> 2, (spans >> 2) + 2 * span_count),
                          cursor_row, cursor_column, cursor_rgb); });
EM_JS(void, page_finished, (), { GibbetryPage.finished(); });

namespace gibbetry {

namespace {
// One for the page's whole life, since the page may ask for the text between two games.
PageScreen& ShownScreen() {
  static PageScreen screen;
  return screen;
}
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
  PageScreen& screen = ShownScreen();
  const std::vector<ega::RowSpan> changed = screen.Show(view.pixels, view.palette, view.text);
  static_assert(sizeof(ega::RowSpan) == 2 * sizeof(int));
  const std::optional<TypingCursor>& cursor = view.cursor;
  page_show(screen.Rgba(), reinterpret_cast<const int*>(changed.data()), static_cast<int>(changed.size()),
            cursor ? cursor->row : 0, cursor ? cursor->column : 0, cursor ? view.palette.Rgb(cursor->colour) : 0);
}

void BrowserFrontEnd::ProgramFinished(const ScreenView& view) {
  ScreenChanged(view);
  page_finished();
}

}  // namespace gibbetry

// The text rows last shown, as `--text-dump` writes them; valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* gibbetry_page_text() {
  static std::string text;
  text = gibbetry::ShownScreen().TextDump();
  return text.c_str();
}
