// SPDX-License-Identifier: GPL-2.0-or-later
// The machine's keyboard queue, pauses and line input. A key read that finds no key answers at
// once; a second one in a row, with nothing else asked of the machine between, is a loop waiting
// for a key, and sleeps until the front end has something new.
#include "platform/machine/Machine.h"

#include <algorithm>
#include <utility>

#include "platform/text/LineEditor.h"

namespace gibbetry {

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
    if (!traps_.Arm(key, std::move(handler)))
      Fail(error::kIllegalFunctionCall, "only keys 1 (F1) and 31 (F12) can be trapped");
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

}  // namespace gibbetry
