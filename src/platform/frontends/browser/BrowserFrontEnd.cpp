// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/frontends/browser/BrowserFrontEnd.h"

#include <emscripten.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/ProgramControl.h"
#include "platform/frontends/browser/PageBridge.h"
#include "platform/frontends/browser/PageKeys.h"
#include "platform/frontends/browser/PageScreen.h"
#include "platform/speaker/WebAudioSpeaker.h"

namespace gibbetry {

namespace {
// One for the page's whole life, since the page may ask for the text between two games.
PageScreen& ShownScreen() {
  static PageScreen screen;
  return screen;
}
// The facts last handed to the page, likewise.
std::string& ShownFacts() {
  static std::string facts;
  return facts;
}
}  // namespace

BrowserFrontEnd::BrowserFrontEnd(FactsOf facts_of)
    : facts_of_(std::move(facts_of)),
      speaker_(OpenWebAudioSpeaker({page::PlayNote, page::SilenceNotes, page::SetMuted, page::Muted})) {}

double BrowserFrontEnd::NowSeconds() { return emscripten_get_now() / 1000.0; }

void BrowserFrontEnd::PollInput(InputSink& sink) {
  for (int packed = page::NextKey(); packed >= 0; packed = page::NextKey()) sink.KeyPressed(UnpackPageKey(packed));
}

void BrowserFrontEnd::WaitForInput(std::optional<double> deadline_s, InputSink& sink) {
  PlayHeldNotes();
  // A negative time asks the page to wait for a key alone.
  page::Wait(deadline_s ? std::max(0.0, (*deadline_s - NowSeconds()) * 1000.0) : -1.0);
  // The page asked for a new game (a word list was loaded): stop like a machine switched off.
  if (page::StopRequested()) throw RunStopped{0};
  PollInput(sink);
}

void BrowserFrontEnd::ScreenChanged(const ScreenView& view) {
  PageScreen& screen = ShownScreen();
  const std::vector<ega::RowSpan> changed = screen.Show(view.pixels, view.palette, view.text);
  // The facts before the picture, so that the page's helpers that follow the picture read this
  // frame's.
  std::string facts = facts_of_(view, changed);
  if (facts != ShownFacts()) {
    ShownFacts() = std::move(facts);
    page::ShowFacts(ShownFacts());
  }
  static_assert(sizeof(ega::RowSpan) == 2 * sizeof(int));
  const std::optional<TypingCursor>& cursor = view.cursor;
  if (!held_notes_.empty()) picture_since_notes_ = true;
  page::Show(screen.Rgba(), reinterpret_cast<const int*>(changed.data()), static_cast<int>(changed.size()),
             cursor ? cursor->row : 0, cursor ? cursor->column : 0, cursor ? view.palette.Rgb(cursor->colour) : 0);
}

void BrowserFrontEnd::PlayHeldNotes() {
  if (held_notes_.empty()) return;
  // A wait of no time lets the browser put the picture on the screen first.
  if (picture_since_notes_) page::Wait(0);
  picture_since_notes_ = false;
  for (const ScheduledNote& note : held_notes_) speaker_->Play(note);
  held_notes_.clear();
}

void BrowserFrontEnd::Silence() {
  held_notes_.clear();
  speaker_->Silence();
}

void BrowserFrontEnd::ProgramFinished(const ScreenView& view) {
  ScreenChanged(view);
  PlayHeldNotes();
  page::Finished();
}

std::string ShownText() { return ShownScreen().TextDump(); }

}  // namespace gibbetry
