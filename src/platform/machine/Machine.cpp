// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/machine/Machine.h"

#include <utility>

#include "platform/ega/DrawingArguments.h"

namespace gibbetry {

namespace {
// The ranges depend on the screen mode, see SetColours: in graphics the text colour goes to 15 and
// the background to 63, in text mode the text colour goes to 31 and the background to 15.
// kMaxTextColour therefore serves twice, also as the text mode's background limit.
constexpr int kMaxTextColour = 15;
constexpr int kMaxDisplayColour = 63;
constexpr int kMaxTextModeForeground = 31;
}  // namespace

// The printer and the files are set up from settings_, since the parameter has been moved from by
// then. Members are initialised in the order the class declares them, so settings_ has to stay
// declared before printer_ and files_, and framebuffer_ is the picture that text_ is bound to.
Machine::Machine(FrontEnd& front_end, MachineSettings settings)
    : front_end_(front_end),
      settings_(std::move(settings)),
      text_(framebuffer_),
      printer_(settings_.printer),
      files_(settings_.folder, settings_.file_locker) {}

// ---------------------------------------------------------------------------------------------
// Screen and text

void Machine::SetScreen(ScreenMode mode) {
  StepBoundary();
  text_.SetMode(mode);
  // A fresh palette drops the background that SetColours may have put into entry 0, so it does not
  // carry over into the new mode.
  palette_ = ega::Palette{};
  Changed();
}

void Machine::ClearScreen() {
  StepBoundary();
  text_.Clear();
  Changed();
}

void Machine::MoveCursor(std::optional<int> row, std::optional<int> column) {
  StepBoundary();
  // A coordinate left out keeps its present value: row 5 alone, with the cursor in column 12, asks
  // for row 5, column 12.
  Guarded([&] { text_.MoveCursor(row.value_or(text_.Row()), column.value_or(text_.Column())); });
}

void Machine::SetColours(std::optional<int> text, std::optional<int> background) {
  StepBoundary();
  Guarded([&] {
    const bool graphics = text_.Mode() == ScreenMode::kGraphics;
    const int max_text = graphics ? kMaxTextColour : kMaxTextModeForeground;
    const int max_background = graphics ? kMaxDisplayColour : kMaxTextColour;
    // Both values are checked before either is stored. In graphics, text 14 with background 64 is
    // refused before the text colour is touched.
    if (text && (*text < 0 || *text > max_text)) Fail(error::kIllegalFunctionCall, "the text colour is out of range");
    if (background && (*background < 0 || *background > max_background))
      Fail(error::kIllegalFunctionCall, "the background colour is out of range");
    if (text) text_.SetForeground(static_cast<std::uint8_t>(*text));
    if (!background) return;
    if (graphics) {
      // In graphics the background is what palette entry 0 displays, so the picture changes colour
      // without a pixel being rewritten, and the front end has to be told.
      palette_.SetDisplayColour(0, *background);
      Changed();
    } else {
      // In text mode the colour is only handed to text_, and no change of the screen is announced.
      text_.SetBackground(static_cast<std::uint8_t>(*background));
    }
  });
}

void Machine::PrintItem(std::string_view text, LineEnding ending) {
  StepBoundary();
  // Back on the screen, a printout is finished: a spooler that fails then stops the game before
  // the screen says the printing is done. The error screen itself prints without a try.
  if (!in_error_handler_) Guarded([&] { printer_.Flush(); });
  text_.Print(text, ending);
  Changed();
}

void Machine::PrintItem(std::int16_t number, LineEnding ending) {
  StepBoundary();
  text_.PrintNumber(number, ending);
  Changed();
}

void Machine::TabTo(int column) {
  StepBoundary();
  Guarded([&] { text_.TabTo(column); });
  Changed();
}

int Machine::CursorRow() {
  StepBoundary();
  return text_.Row();
}

int Machine::CursorColumn() {
  StepBoundary();
  return text_.Column();
}

// ---------------------------------------------------------------------------------------------
// Drawing

void Machine::DrawLine(int x1, int y1, int x2, int y2, int colour, LineStyle style) {
  StepBoundary();
  Guarded([&] {
    // The colour is checked before any drawing starts, so a bad one leaves the picture as it was.
    // The same pen_ goes to the ellipse, fill and figure calls below.
    const auto c = ega::CheckedColour(colour);
    switch (style) {
      case LineStyle::kLine: ega::DrawLine(framebuffer_, pen_, x1, y1, x2, y2, c); break;
      case LineStyle::kBox: ega::DrawBox(framebuffer_, pen_, x1, y1, x2, y2, c, false); break;
      case LineStyle::kFilledBox: ega::DrawBox(framebuffer_, pen_, x1, y1, x2, y2, c, true); break;
    }
  });
  Changed();
}

void Machine::DrawEllipse(int x, int y, int radius, int colour, std::optional<double> start_angle,
                          std::optional<double> end_angle, std::optional<double> aspect) {
  StepBoundary();
  Guarded([&] {
    // Only a missing aspect is filled in here; missing angles are passed on as missing, for
    // ega::DrawEllipse to deal with.
    ega::DrawEllipse(framebuffer_, pen_, x, y, radius, ega::CheckedColour(colour), start_angle, end_angle,
                     aspect.value_or(ega::kDefaultAspect));
  });
  Changed();
}

void Machine::FloodFill(int x, int y, int colour, int border) {
  StepBoundary();
  Guarded([&] { ega::FloodFill(framebuffer_, pen_, x, y, ega::CheckedColour(colour), ega::CheckedColour(border)); });
  Changed();
}

void Machine::DrawFigure(std::string_view commands) {
  StepBoundary();
  Guarded([&] { ega::DrawFigure(framebuffer_, pen_, commands); });
  Changed();
}

// ---------------------------------------------------------------------------------------------
// Random source

double Machine::RandomFraction() {
  StepBoundary();
  return random_.NextFraction();
}

void Machine::SeedFromClock() {
  StepBoundary();
  // A seed in the settings wins over the clock, so each call then seeds with the same value;
  // time_of_day is called only when there is none.
  random_.Seed(settings_.seed ? *settings_.seed : settings_.time_of_day());
}

// ---------------------------------------------------------------------------------------------
// Music

void Machine::QueueNote(const ParsedNote& note) {
  // Brings the queue up to the clock before asking whether it is full. While it is, the game
  // sleeps until the oldest note ends and looks again, so a sleep that ends early does no harm.
  notes_.Advance(front_end_.NowSeconds());
  while (notes_.Full()) {
    SleepUntil(notes_.OldestEnd());
    notes_.Advance(front_end_.NowSeconds());
  }
  // The clock is read again because the loop may have slept. Enqueue gives the note its place in
  // time, and the front end plays it by that schedule.
  front_end_.PlayNote(notes_.Enqueue(front_end_.NowSeconds(), note.frequency_hz, note.length_s, note.sounding_s));
}

void Machine::PlayMusic(std::string_view music) {
  StepBoundary();
  // The whole string is parsed before the first note is queued, so a mistake in its last note
  // means that none of it sounds.
  const std::vector<ParsedNote> parsed = Guarded([&] {
    // Settings change only when the whole string is good.
    MusicSettings settings = music_;
    std::vector<ParsedNote> result = ParseMusic(music, settings);
    music_ = settings;
    return result;
  });
  // Even background music can hold the game here: with more notes than the queue has room for,
  // QueueNote waits for places to come free.
  for (const ParsedNote& note : parsed) QueueNote(note);
  // music_ already holds the settings this string left behind, so a string that changes the
  // background setting decides for itself whether the game waits for its last note.
  if (!music_.background) SleepUntil(notes_.LastEnd(front_end_.NowSeconds()));
}

// ---------------------------------------------------------------------------------------------
// Printer and files

void Machine::PrintToPrinter(std::string_view text, LineEnding ending) {
  // The printout stays open across calls; the text form of PrintItem flushes it when the game next
  // writes to the screen.
  StepBoundary();
  Guarded([&] { printer_.Print(text, ending); });
}

void Machine::PrintToPrinter(std::int16_t number, LineEnding ending) {
  StepBoundary();
  Guarded([&] { printer_.PrintNumber(number, ending); });
}

void Machine::OpenFile(std::string_view name, int channel, FileMode mode) {
  StepBoundary();
  Guarded([&] { files_.Open(name, channel, mode); });
}

void Machine::CloseAllFiles() {
  StepBoundary();
  Guarded([&] { files_.CloseAll(); });
}

std::string Machine::ReadLine(int channel) {
  StepBoundary();
  return Guarded([&] { return files_.ReadLine(channel); });
}

std::string Machine::ReadTextField(int channel) {
  StepBoundary();
  return Guarded([&] { return files_.ReadTextField(channel); });
}

std::int16_t Machine::ReadNumberField(int channel) {
  StepBoundary();
  return Guarded([&] { return files_.ReadNumberField(channel); });
}

void Machine::WriteLine(int channel, std::string_view text) {
  StepBoundary();
  Guarded([&] { files_.WriteLine(channel, text); });
}

void Machine::WriteLine(int channel, std::int16_t number) {
  StepBoundary();
  Guarded([&] { files_.WriteLine(channel, number); });
}

bool Machine::AtEndOfFile(int channel) {
  StepBoundary();
  return Guarded([&] { return files_.AtEndOfFile(channel); });
}

// The batch counts as one step, with a single step boundary before it, where a loop over ReadLine
// would pass one for every line.
std::vector<std::string> Machine::ReadLines(int channel, int most) {
  StepBoundary();
  return Guarded([&] { return files_.ReadLines(channel, most); });
}

// Likewise one step for all the lines, and one Guarded call around the whole batch.
void Machine::WriteLines(int channel, const std::vector<std::string>& lines) {
  StepBoundary();
  Guarded([&] { files_.WriteLines(channel, lines); });
}

}  // namespace gibbetry
