// SPDX-License-Identifier: GPL-2.0-or-later
// The window front end on a private X server, driven by real X key events (xdotool) and read
// back from the X server's own copy of the window.
#include "platform/frontends/window/WindowFrontEnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "TestFolder.h"
#include "WindowPicture.h"
#include "XWindowTools.h"
#include "XvfbSession.h"
#include "platform/ProgramControl.h"
#include "platform/ega/PngFile.h"
#include "platform/frontends/window/ScreenLayout.h"
#include "platform/text/TextScreen.h"

namespace gibbetry {

void PrintTo(const KeyPress& key, std::ostream* out) { *out << int{key.code} << "," << int{key.scan}; }

namespace {

using testing_x::XvfbSession;

class KeyLog final : public InputSink {
 public:
  void KeyPressed(KeyPress key) override { keys.push_back(key); }
  std::vector<KeyPress> keys;
};

// Stripes of widths 1 to 8 in every colour, in bands 7 rows high: every kind of edge there is.
ega::Framebuffer TestPattern() {
  ega::Framebuffer pixels;
  for (int y = 0; y < ega::kHeight; ++y) {
    int x = 0;
    for (int stripe = 0; x < ega::kWidth; ++stripe) {
      const int width = 1 + stripe % 8;
      for (int i = 0; i < width && x < ega::kWidth; ++i, ++x)
        pixels.Set(x, y, static_cast<std::uint8_t>((stripe + y / 7) % 16));
    }
  }
  return pixels;
}

class SdlBackendOnX : public testing::Test {
 protected:
  void SetUp() override {
    if (!XvfbSession::ToolsInstalled()) GTEST_SKIP() << "Xvfb and xdotool are needed";
    x_ = std::make_unique<XvfbSession>();
    setenv("DISPLAY", x_->Display().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    FrontEndOptions options;
    options.screenshot_folder = folder_.Path();
    front_end_ = std::make_unique<WindowFrontEnd>(options);
    window_ = x_->FocusGameWindow();
    ASSERT_FALSE(window_.empty());
    palette_.SetDisplayColour(0, 1);  // the title's blue background
  }
  void TearDown() override {
    front_end_.reset();
    x_.reset();
  }

  void Show(const ega::Framebuffer& pixels) {
    front_end_->ScreenChanged(ScreenView{pixels, palette_, text_, ++version_});
    Pump(0.2);
  }
  // Lets the front end handle what has arrived for a while, collecting keys.
  // Lets the front end handle what has arrived for a while (or until `enough` keys have come,
  // and a little longer for any that should not), collecting keys.
  std::vector<KeyPress> Pump(double seconds, std::size_t enough = SIZE_MAX) {
    KeyLog log;
    double until_s = front_end_->NowSeconds() + seconds;
    while (front_end_->NowSeconds() < until_s) {
      front_end_->WaitForInput(until_s, log);
      if (log.keys.size() >= enough) until_s = std::min(until_s, front_end_->NowSeconds() + 0.3);
    }
    return log.keys;
  }
  // Presses the keys while the front end is reading events, as a player's keys come: xdotool
  // maps a character missing from the keyboard map onto a spare key only while it presses it.
  // A remapped key can be lost when the X server is busy (the window reads the key before the
  // new map), which leaves no key at all; such a press is made again, twice at most.
  std::vector<KeyPress> Press(const std::string& keys, std::size_t expected_count) {
    std::vector<KeyPress> pressed;
    for (int attempt = 0; attempt < 3 && pressed.empty(); ++attempt) {
      x_->XdotoolInBackground("key --delay 30 " + keys);
      pressed = Pump(5.0, expected_count);
    }
    return pressed;
  }
  unsigned long WindowId() const { return std::stoul(window_); }

  void ExpectPicture(const ega::Framebuffer& pixels, const PixelRect& place) {
    EXPECT_EQ(testing_x::WindowPictureFaults(testing_x::CaptureWindow(x_->Display(), WindowId()),
                                             ega::ToRgb(pixels, palette_), place),
              "");
  }

  std::unique_ptr<XvfbSession> x_;
  testing_support::TestFolder folder_;
  std::unique_ptr<WindowFrontEnd> front_end_;
  std::string window_;
  ega::Palette palette_;
  ega::Framebuffer text_pixels_;
  TextScreen text_{text_pixels_};
  std::uint64_t version_ = 0;
};

struct KeyCase {
  const char* name;
  const char* xdotool_keys;
  std::vector<KeyPress> expected;
};

class KeysFromX : public SdlBackendOnX, public testing::WithParamInterface<KeyCase> {};

TEST_P(KeysFromX, ArriveAsTheOldKeyboardGaveThem) {
  EXPECT_EQ(Press(GetParam().xdotool_keys, GetParam().expected.size()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeysFromX,
    testing::Values(
        KeyCase{"Letters", "a shift+b Caps_Lock c Caps_Lock", {Character('a'), Character('B'), Character('C')}},
        KeyCase{"Accented", "eacute", {Character(0x82)}},
        KeyCase{"ControlKeys",
                "Return Escape BackSpace Tab space",
                {Character(13), Character(27), Character(8), Character(9), Character(' ')}},
        KeyCase{"HotKeys", "F1 F12 shift+F1", {Extended(59), Extended(134), Extended(84)}},
        KeyCase{"EditingKeys",
                "Insert Delete Home End Prior Next Up Down Left Right",
                {Extended(82), Extended(83), Extended(71), Extended(79), Extended(73), Extended(81), Extended(72),
                 Extended(80), Extended(75), Extended(77)}},
        KeyCase{"KeypadWithoutNumLock", "KP_Home KP_Delete KP_Enter", {Extended(71), Extended(83), Character(13)}},
        KeyCase{"KeypadWithNumLock", "Num_Lock KP_Home KP_Delete Num_Lock", {Character('7'), Character('.')}},
        KeyCase{"ControlAndAlt", "ctrl+c alt+q", {Character(3), Extended(16)}},
        // The window keys do their work and give the game nothing, not even their letter.
        KeyCase{"WindowKeys", "alt+m alt+m x", {Character('x')}}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST_F(SdlBackendOnX, ShowsThePictureAtFourThirdsSharpAndLetterboxed) {
  const ega::Framebuffer pixels = TestPattern();
  Show(pixels);
  // 90% of the 1280 x 1024 screen takes two window rows per pixel row.
  ExpectPicture(pixels, PixelRect{0, 0, 933, 700});

  // Taller and wider than two rows a pixel needs: bars on all four sides.
  x_->Xdotool("windowmove " + window_ + " 0 0 windowsize " + window_ + " 1200 1000");
  Pump(0.5);
  ExpectPicture(pixels, PixelRect{133, 150, 933, 700});
}

// A frame that changes a few text rows draws and sends those alone; the window then shows, pixel
// for pixel, what drawing the whole picture shows, at every size: sharp, letterboxed, and
// smaller than the picture (drawn in one go). The rows changed are the first and the last, two
// neighbours, and one by a single pixel on its lowest pixel row.
struct RedrawCase {
  const char* name;
  PixelSize size;
};

class PartialRedraw : public SdlBackendOnX, public testing::WithParamInterface<RedrawCase> {
 protected:
  void Resize(PixelSize size) {
    x_->Xdotool("windowmove " + window_ + " 0 0 windowsize " + window_ + " " + std::to_string(size.width) + " " +
                std::to_string(size.height));
    Pump(0.5);
  }
};

TEST_P(PartialRedraw, ShowsWhatAWholeRedrawShows) {
  Resize(GetParam().size);
  ega::Framebuffer pixels = TestPattern();
  Show(pixels);
  pixels.FillRect(0, 0, 200, 13, 15);
  pixels.FillRect(100, 17 * 14 + 5, 300, 18 * 14 + 5, 4);
  pixels.Set(320, 12 * 14 + 13, 14);
  pixels.FillRect(500, 24 * 14, 639, 349, 2);
  Show(pixels);
  const testing_x::WindowImage partial = testing_x::CaptureWindow(x_->Display(), WindowId());

  // A resize there and back draws it whole.
  Resize(PixelSize{640, 480});
  Resize(GetParam().size);
  const testing_x::WindowImage whole = testing_x::CaptureWindow(x_->Display(), WindowId());
  ASSERT_EQ(partial.width, GetParam().size.width);
  ASSERT_EQ(partial.height, GetParam().size.height);
  ASSERT_EQ(whole.width, partial.width);
  ASSERT_EQ(whole.height, partial.height);
  std::size_t differing = 0;
  for (std::size_t i = 0; i < whole.pixels.size(); ++i) differing += whole.pixels[i] != partial.pixels[i];
  EXPECT_EQ(differing, 0u) << "window pixels that differ from the whole redraw";
}

INSTANTIATE_TEST_SUITE_P(Sizes, PartialRedraw,
                         testing::Values(RedrawCase{"OneRowAPixelRow", {467, 350}}, RedrawCase{"TwoRows", {933, 700}},
                                         RedrawCase{"LetterboxedAllRound", {1200, 1000}},
                                         RedrawCase{"Letterboxed", {1000, 800}},
                                         RedrawCase{"SmallerThanThePicture", {300, 200}}),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

// A new palette recolours every row, though no pixel changed.
TEST_F(SdlBackendOnX, APaletteChangeDrawsEveryRow) {
  const ega::Framebuffer pixels = TestPattern();
  Show(pixels);
  palette_.SetDisplayColour(3, 62);
  Show(pixels);
  ExpectPicture(pixels, PixelRect{0, 0, 933, 700});
}

TEST_F(SdlBackendOnX, AChangeWithinAFrameIsShownOnceTheFrameIsDue) {
  std::vector<double> presents_s;
  front_end_->ObservePresents([&](double now_s) { presents_s.push_back(now_s); });
  const ega::Framebuffer first;
  const ega::Framebuffer second = TestPattern();
  front_end_->ScreenChanged(ScreenView{first, palette_, text_, ++version_});
  front_end_->ScreenChanged(ScreenView{second, palette_, text_, ++version_});
  Pump(0.2);
  ASSERT_EQ(presents_s.size(), 2u);
  EXPECT_GE(presents_s[1] - presents_s[0], 1.0 / 60);
  ExpectPicture(second, PixelRect{0, 0, 933, 700});
}

// The colours that the window shows for the inner pixels of a text cell's pixel row (1-14),
// two window rows a pixel row; several when the row is not of one colour.
std::set<std::uint32_t> CellRowColours(const testing_x::WindowImage& window, int row, int column, int pixel_row) {
  const PixelRect place{0, 0, 933, 700};
  std::set<std::uint32_t> colours;
  const int y = (row - 1) * 14 + pixel_row - 1;
  for (int x = (column - 1) * 8 + 1; x < column * 8 - 1; ++x) {
    const int window_column = place.x + (2 * x + 1) * place.width / (2 * ega::kWidth);
    for (int r = 0; r < 2; ++r) colours.insert(window.At(window_column, place.y + 2 * y + r));
  }
  return colours;
}

TEST_F(SdlBackendOnX, BlinksTheCursorOverThePictureWhileALineIsTyped) {
  const std::set<std::uint32_t> blue{0x0000aa}, yellow{0xffff55};
  const ega::Framebuffer pixels;
  text_.MoveCursor(5, 20);
  text_.SetForeground(14);
  front_end_->ScreenChanged(ScreenView{pixels, palette_, text_, ++version_, TypingCursor{5, 20, 14}});
  // Samples the cursor's cell from another thread while the front end waits for keys in one
  // long wait (which must wake for the blink): how often its underline was lit and dark.
  const auto watch = [&](double seconds) {
    std::vector<std::array<std::set<std::uint32_t>, 4>> samples;
    std::atomic<bool> waiting{true};
    std::thread sampler([&] {
      while (waiting) {
        const testing_x::WindowImage window = testing_x::CaptureWindow(x_->Display(), WindowId());
        // The cell's rows above the underline, the cell beside it, and the underline's two rows.
        samples.push_back({CellRowColours(window, 5, 20, 12), CellRowColours(window, 5, 21, 13),
                           CellRowColours(window, 5, 20, 13), CellRowColours(window, 5, 20, 14)});
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
      }
    });
    KeyLog log;
    const double until_s = front_end_->NowSeconds() + seconds;
    while (front_end_->NowSeconds() < until_s) front_end_->WaitForInput(until_s, log);
    waiting = false;
    sampler.join();
    int lit = 0, dark = 0;
    for (const auto& [above, beside, underline, lowest] : samples) {
      EXPECT_EQ(above, blue);
      EXPECT_EQ(beside, blue);
      EXPECT_EQ(lowest, underline);
      EXPECT_TRUE(underline == yellow || underline == blue) << std::hex << *underline.begin();
      lit += underline == yellow;
      dark += underline == blue;
    }
    return std::pair{lit, dark};
  };
  const auto [lit, dark] = watch(1.6);
  // On and off every 0.27 s: three times each in 1.6 s.
  EXPECT_GE(lit, 5);
  EXPECT_GE(dark, 5);

  // A screenshot is the game's picture, without the cursor.
  EXPECT_EQ(Press("alt+s x", 1), std::vector<KeyPress>{Character('x')});
  EXPECT_EQ(ega::ReadPng((folder_ / "gibbetry-0001.png").string()).pixels, ega::ToRgb(pixels, palette_).pixels);

  // Enter: the cursor is gone for good.
  front_end_->ScreenChanged(ScreenView{pixels, palette_, text_, ++version_});
  const auto [lit_after, dark_after] = watch(0.8);
  EXPECT_EQ(lit_after, 0);
  EXPECT_GT(dark_after, 0);
}

TEST_F(SdlBackendOnX, ScreenshotKeyWritesTheShownPictureUnderANewNumber) {
  const ega::Framebuffer pixels = TestPattern();
  Show(pixels);
  std::ofstream(folder_ / "gibbetry-0001.png") << "kept";
  EXPECT_EQ(Press("alt+s x", 1), std::vector<KeyPress>{Character('x')});
  const std::filesystem::path written = folder_ / "gibbetry-0002.png";
  ASSERT_TRUE(std::filesystem::exists(written));
  EXPECT_EQ(ega::ReadPng(written.string()).pixels, ega::ToRgb(pixels, palette_).pixels);
  EXPECT_EQ(std::filesystem::file_size(folder_ / "gibbetry-0001.png"), 4u);
}

TEST_F(SdlBackendOnX, ClosingTheWindowStopsTheRunAndTheEndScreenDoesNotWait) {
  ASSERT_TRUE(testing_x::RequestClose(x_->Display(), WindowId()));
  KeyLog log;
  EXPECT_THROW(front_end_->WaitForInput(front_end_->NowSeconds() + 5, log), RunStopped);
  const ega::Framebuffer pixels;
  const double before_s = front_end_->NowSeconds();
  front_end_->ProgramFinished(ScreenView{pixels, palette_, text_, ++version_});
  EXPECT_LT(front_end_->NowSeconds() - before_s, 1.0);
}

TEST_F(SdlBackendOnX, EndScreenStaysUntilAKeyPressedAfterIt) {
  const ega::Framebuffer pixels = TestPattern();
  // A key typed while the program was still running does not end the end screen.
  x_->Xdotool("key a");
  x_->XdotoolInBackground("sleep 1.5 key b");
  const double before_s = front_end_->NowSeconds();
  front_end_->ProgramFinished(ScreenView{pixels, palette_, text_, ++version_});
  const double waited_s = front_end_->NowSeconds() - before_s;
  EXPECT_GT(waited_s, 1.2);
  EXPECT_LT(waited_s, 10.0);
  ExpectPicture(pixels, PixelRect{0, 0, 933, 700});
}

}  // namespace
}  // namespace gibbetry
