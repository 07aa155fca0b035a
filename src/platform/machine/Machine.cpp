#include "platform/machine/Machine.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

#include "platform/ProgramControl.h"
#include "platform/machine/UserMessage.h"
#include "platform/text/LineEditor.h"

namespace gibbetry {

namespace {
constexpr int kMaxTextColour = 15;
constexpr int kMaxDisplayColour = 63;
constexpr int kMaxTextModeForeground = 31;
constexpr int kResumeWithoutError = 20;
// Another game holds a lock for a few milliseconds; one held longer is not let go soon, and the
// game stops waiting for it.
constexpr double kLockWaitSeconds = 5;
constexpr double kLockRetrySeconds = 0.05;
// Where the notice of that wait stands, in white: the second message row of the game screen.
constexpr int kNoticeRow = 17;
constexpr std::uint8_t kNoticeColour = 15;
constexpr int kFailureExitStatus = 1;
}  // namespace

Machine::Machine(FrontEnd& front_end, MachineSettings settings)
    : front_end_(front_end),
      settings_(std::move(settings)),
      text_(framebuffer_),
      printer_(settings_.printer),
      files_(settings_.folder) {}

// ---------------------------------------------------------------------------------------------
// Step boundaries, the error trap and the program's end

bool Machine::TrapsHeld() const { return in_error_handler_ || files_.AnyOpen() || locks_held_ > 0; }

void Machine::StepBoundary() {
  ++steps_;
  if (!TrapsHeld()) traps_.ServePending();
}

template <class Operation>
decltype(auto) Machine::Guarded(Operation&& operation) {
  for (;;) {
    try {
      return operation();
    } catch (const RuntimeError& failure) {
      OnRuntimeError(failure);  // returns only when the handler asked for a retry
    }
  }
}

void Machine::OnRuntimeError(const RuntimeError& failure) {
  if (!error_trap_ || in_error_handler_) FatalReport(failure);
  error_number_ = failure.Number();
  error_file_name_ = failure.FileName();
  error_detail_ = failure.Detail();
  in_error_handler_ = true;
  try {
    const std::function<void()> handler = error_trap_;
    handler();
  } catch (const RetryRequested&) {
    in_error_handler_ = false;
    return;
  } catch (...) {
    in_error_handler_ = false;
    throw;
  }
  // A handler that neither retries nor ends the program has nowhere to go back to: the run
  // ends as a failure.
  EndProgram();
}

void Machine::Fail(int number, std::string detail) { throw RuntimeError(number, std::move(detail)); }

void Machine::RaiseError(int number, std::string detail) {
  StepBoundary();
  // An error raised by the game itself has no service step to run again, so a retry ends too.
  OnRuntimeError(RuntimeError(number, std::move(detail)));
  EndProgram();
}

void Machine::SetErrorTrap(std::function<void()> handler) {
  StepBoundary();
  error_trap_ = std::move(handler);
}

int Machine::ErrorNumber() { return error_number_; }
std::int32_t Machine::ErrorLine() { return 0; }
std::string Machine::ErrorFileName() { return error_file_name_; }

void Machine::RetryFailedStep() {
  if (!in_error_handler_) FatalReport(RuntimeError(kResumeWithoutError, "a retry was asked for outside the error trap"));
  throw RetryRequested{};
}

void Machine::EndProgram() {
  // The game closes its files before it ends; output still open here is unfinished and is
  // dropped, so that no file is ever left half-written.
  files_.AbandonAll();
  // Ended from inside the error trap (the error screen), the run failed: the screen shows only
  // the error's number, so the player is also told what exactly failed.
  const bool failed = in_error_handler_;
  if (failed)
    TellUser("error " + std::to_string(error_number_) + " (" + std::string(ErrorMessage(error_number_)) + "): " + error_detail_);
  try {
    printer_.Flush();
  } catch (const RuntimeError& failure) {
    TellUser("the last printout was lost: " + failure.Detail());
  }
  PresentIfChanged();
  throw ProgramEnded{failed ? kFailureExitStatus : 0};
}

void Machine::RestartProgram() {
  files_.AbandonAll();
  throw ProgramRestarted{};
}

void Machine::ResetForRestart() {
  files_.AbandonAll();
  traps_.DisarmAll();
  error_trap_ = nullptr;
  in_error_handler_ = false;
  error_number_ = 0;
  error_file_name_.clear();
  error_detail_.clear();
  ResetMusic();
  pen_ = ega::Pen{};
}

void Machine::AbandonFiles() { files_.AbandonAll(); }

void Machine::ResetMusic() {
  front_end_.Silence();
  notes_.Clear();
  music_ = MusicSettings{};
}

void Machine::FatalReport(const RuntimeError& failure) {
  in_error_handler_ = true;  // no hot key is served from here on
  files_.AbandonAll();
  const std::string message(ErrorMessage(failure.Number()));
  TellUser(message + ": " + failure.Detail());
  if (!settings_.fatal_hint.empty()) TellUser(settings_.fatal_hint);

  if (text_.Column() != 1) text_.NewLine();
  text_.Print(message, LineEnding::kLineEnd);
  text_.Print(failure.Detail(), LineEnding::kLineEnd);
  if (!settings_.fatal_hint.empty()) text_.Print(settings_.fatal_hint, LineEnding::kLineEnd);
  text_.Print("Hit any key to return to system", LineEnding::kLineEnd);
  Changed();
  PresentIfChanged();
  // The wait for that key is the front end's: it keeps the program's last screen until a key.
  throw ProgramEnded{kFailureExitStatus};
}

// ---------------------------------------------------------------------------------------------
// Keyboard, pauses and waiting

void Machine::KeyPressed(KeyPress key) {
  // A trapped key is taken by its trap and never queued, so a full keyboard does not stop it. A
  // press that finds no room is lost, as a PC keyboard buffer loses it: not even a pause sees it.
  if (traps_.IsTrapped(key)) {
    if (!traps_.TakePress(key)) return;
  } else {
    if (keyboard_.size() >= kKeysHeldAhead) return;
    keyboard_.push_back(key);
  }
  ++presses_;
}

void Machine::PresentIfChanged() {
  if (screen_version_ == presented_version_) return;
  presented_version_ = screen_version_;
  front_end_.ScreenChanged(View());
}

ScreenView Machine::View() const {
  std::optional<TypingCursor> cursor;
  if (typing_) cursor = TypingCursor{text_.Row(), std::min(text_.Column(), kTextColumns), text_.Foreground()};
  return ScreenView{framebuffer_, palette_, text_, screen_version_, cursor};
}

KeyPress Machine::WaitForKey() {
  front_end_.PollInput(*this);
  while (keyboard_.empty()) {
    PresentIfChanged();
    front_end_.WaitForInput(std::nullopt, *this);
  }
  const KeyPress key = keyboard_.front();
  keyboard_.pop_front();
  return key;
}

void Machine::SleepUntil(double time_s) {
  front_end_.PollInput(*this);
  while (front_end_.NowSeconds() < time_s) {
    PresentIfChanged();
    front_end_.WaitForInput(time_s, *this);
  }
}

std::string Machine::ReadKeyNow() {
  StepBoundary();
  Guarded([&] { printer_.Flush(); });
  front_end_.PollInput(*this);
  if (!keyboard_.empty()) {
    const KeyPress key = keyboard_.front();
    keyboard_.pop_front();
    return key.AsText();
  }
  PresentIfChanged();
  // An empty read answers at once, so that a loop emptying the keyboard ends. Nothing since the
  // last empty read but this one, and no key pressed (not even a hot key, whose handler may have
  // changed what the program does next): a loop waiting for a key, which sleeps until one comes
  // (a headless run whose script is used up ends there).
  const bool again = empty_read_step_ && *empty_read_step_ + 1 == steps_ && empty_read_presses_ == presses_;
  empty_read_step_ = steps_;
  empty_read_presses_ = presses_;
  if (again) front_end_.WaitForInput(std::nullopt, *this);
  return {};
}

void Machine::Pause(double seconds) {
  StepBoundary();
  Guarded([&] {
    if (!(seconds >= 0)) Fail(error::kIllegalFunctionCall, "a pause cannot be negative");
    printer_.Flush();
  });
  // Keys that arrived before the pause are queued and do not end it.
  front_end_.PollInput(*this);
  const std::uint64_t before = presses_;
  const std::optional<double> deadline =
      seconds > 0 ? std::optional<double>(front_end_.NowSeconds() + seconds) : std::nullopt;
  for (;;) {
    PresentIfChanged();
    if (presses_ != before) return;
    if (deadline && front_end_.NowSeconds() >= *deadline) return;
    front_end_.WaitForInput(deadline, *this);
  }
}

void Machine::ArmKeyTrap(int key, std::function<void()> handler) {
  StepBoundary();
  Guarded([&] {
    if (!traps_.Arm(key, std::move(handler))) Fail(error::kIllegalFunctionCall, "only keys 1 (F1) and 31 (F12) can be trapped");
  });
}

std::string Machine::LineInput(std::string_view prompt) {
  StepBoundary();
  Guarded([&] { printer_.Flush(); });
  text_.Print(prompt, LineEnding::kNone);
  Changed();
  return ReadTypedLine();
}

std::string Machine::ReadTypedLine() {
  // Hot keys pressed while the line is typed are noted and served at the next step.
  typing_ = true;
  struct EndTyping {
    Machine& machine;
    ~EndTyping() {
      machine.typing_ = false;
      machine.Changed();
    }
  } end_typing{*this};
  return ReadEditedLine(text_, [&] {
    Changed();
    return WaitForKey();
  });
}

std::string Machine::PromptedInput(std::string_view prompt) {
  StepBoundary();
  Guarded([&] { printer_.Flush(); });
  for (;;) {
    text_.Print(prompt, LineEnding::kNone);
    text_.Print("? ", LineEnding::kNone);
    Changed();
    const std::string typed = ReadTypedLine();
    if (std::optional<std::string> answer = ParsePromptedAnswer(typed)) return *answer;
    text_.Print("Redo from start", LineEnding::kLineEnd);
  }
}

// ---------------------------------------------------------------------------------------------
// Screen and text

int Machine::CheckedColour(int colour) const {
  if (colour < 0 || colour > kMaxTextColour) throw RuntimeError(error::kIllegalFunctionCall, "a colour number must be 0 to 15");
  return colour;
}

void Machine::SetScreen(ScreenMode mode) {
  StepBoundary();
  text_.SetMode(mode);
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
  Guarded([&] { text_.MoveCursor(row.value_or(text_.Row()), column.value_or(text_.Column())); });
}

void Machine::SetColours(std::optional<int> text, std::optional<int> background) {
  StepBoundary();
  Guarded([&] {
    const bool graphics = text_.Mode() == ScreenMode::kGraphics;
    const int max_text = graphics ? kMaxTextColour : kMaxTextModeForeground;
    const int max_background = graphics ? kMaxDisplayColour : kMaxTextColour;
    if (text && (*text < 0 || *text > max_text)) Fail(error::kIllegalFunctionCall, "the text colour is out of range");
    if (background && (*background < 0 || *background > max_background))
      Fail(error::kIllegalFunctionCall, "the background colour is out of range");
    if (text) text_.SetForeground(static_cast<std::uint8_t>(*text));
    if (!background) return;
    if (graphics) {
      palette_.SetDisplayColour(0, *background);
      Changed();
    } else {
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
    const auto c = static_cast<std::uint8_t>(CheckedColour(colour));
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
    ega::DrawEllipse(framebuffer_, pen_, x, y, radius, static_cast<std::uint8_t>(CheckedColour(colour)), start_angle,
                     end_angle, aspect.value_or(ega::kDefaultAspect));
  });
  Changed();
}

void Machine::FloodFill(int x, int y, int colour, int border) {
  StepBoundary();
  Guarded([&] {
    ega::FloodFill(framebuffer_, pen_, x, y, static_cast<std::uint8_t>(CheckedColour(colour)),
                   static_cast<std::uint8_t>(CheckedColour(border)));
  });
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
  random_.Seed(settings_.seed ? *settings_.seed : settings_.time_of_day());
}

// ---------------------------------------------------------------------------------------------
// Music

void Machine::QueueNote(const ParsedNote& note) {
  notes_.Advance(front_end_.NowSeconds());
  while (notes_.Full()) {
    SleepUntil(notes_.OldestEnd());
    notes_.Advance(front_end_.NowSeconds());
  }
  front_end_.PlayNote(notes_.Enqueue(front_end_.NowSeconds(), note.frequency_hz, note.length_s, note.sounding_s));
}

void Machine::PlayMusic(std::string_view music) {
  StepBoundary();
  const std::vector<ParsedNote> parsed = Guarded([&] {
    // Settings change only when the whole string is good.
    MusicSettings settings = music_;
    std::vector<ParsedNote> result = ParseMusic(music, settings);
    music_ = settings;
    return result;
  });
  for (const ParsedNote& note : parsed) QueueNote(note);
  if (!music_.background) SleepUntil(notes_.LastEnd(front_end_.NowSeconds()));
}

// ---------------------------------------------------------------------------------------------
// Printer and files

void Machine::PrintToPrinter(std::string_view text, LineEnding ending) {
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

namespace {

// A file lock that holds the hot keys while it is held, so that a hot key's handler that takes
// the same lock cannot run inside the holder's work and wait for itself.
class TrapHoldingLock final : public FileLockGuard {
 public:
  TrapHoldingLock(std::unique_ptr<FileLockGuard> lock, int& locks_held) : lock_(std::move(lock)), locks_held_(locks_held) {
    ++locks_held_;
  }
  ~TrapHoldingLock() override { --locks_held_; }
  TrapHoldingLock(const TrapHoldingLock&) = delete;
  TrapHoldingLock& operator=(const TrapHoldingLock&) = delete;

 private:
  std::unique_ptr<FileLockGuard> lock_;
  int& locks_held_;
};

}  // namespace

bool Machine::FileExists(std::string_view name) {
  StepBoundary();
  return Guarded([&] { return files_.Exists(name); });
}

std::unique_ptr<FileLockGuard> Machine::LockFile(std::string_view name, std::string_view waiting_notice) {
  StepBoundary();
  return std::make_unique<TrapHoldingLock>(Guarded([&] { return WaitForLock(name, waiting_notice); }), locks_held_);
}

std::unique_ptr<FileLockGuard> Machine::LockFileIfPossible(std::string_view name, std::string_view waiting_notice) {
  StepBoundary();
  std::unique_ptr<FileLockGuard> lock;
  try {
    lock = WaitForLock(name, waiting_notice);
  } catch (const RuntimeError&) {
    // The caller goes on without the lock.
  }
  if (!lock) return nullptr;
  return std::make_unique<TrapHoldingLock>(std::move(lock), locks_held_);
}

std::unique_ptr<FileLockGuard> Machine::WaitForLock(std::string_view name, std::string_view notice) {
  const double give_up_s = front_end_.NowSeconds() + kLockWaitSeconds;
  std::optional<CoveredScreen> covered;
  const auto keep_waiting = [&] {
    if (!covered) covered.emplace(ShowNotice(notice));
    if (front_end_.NowSeconds() >= give_up_s) return false;
    WaitForOtherProcess(std::min(front_end_.NowSeconds() + kLockRetrySeconds, give_up_s));
    return true;
  };
  // A run stopped during the wait (Ctrl+C, a closed window) leaves the notice as its last screen.
  try {
    std::unique_ptr<FileLockGuard> lock = files_.Lock(name, keep_waiting);
    if (covered) Uncover(*covered);
    return lock;
  } catch (const RuntimeError&) {
    if (covered) Uncover(*covered);
    throw;
  }
}

Machine::CoveredScreen Machine::ShowNotice(std::string_view notice) {
  CoveredScreen covered{framebuffer_, text_};
  text_.MoveCursor(kNoticeRow, 1);
  text_.SetForeground(kNoticeColour);
  text_.Print(notice.substr(0, kTextColumns - 1), LineEnding::kNone);
  Changed();
  PresentIfChanged();
  return covered;
}

void Machine::Uncover(const CoveredScreen& covered) {
  framebuffer_ = covered.pixels;
  text_.PutBack(covered.text);
  Changed();
}

void Machine::WaitForOtherProcess(double time_s) {
  // A headless clock moves without real time passing, and the other process needs real time to
  // let go; a real front end's wait has let that time pass already.
  const auto real_end = std::chrono::steady_clock::now() + std::chrono::duration<double>(time_s - front_end_.NowSeconds());
  SleepUntil(time_s);
  std::this_thread::sleep_until(real_end);
}

}  // namespace gibbetry
