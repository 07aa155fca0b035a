// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/ega/ChangedRows.h"
#include "platform/machine/FrontEnd.h"
#include "platform/speaker/Speaker.h"

namespace gibbetry {

// The game in a web page. The page's modules (page/, where gibbetry-page.js takes this side's
// calls) own the canvas, the keyboard, Web Audio and the browser's storage; this side hands them
// frames, the facts of each frame and notes, takes their keys, and waits by yielding to the
// browser (Asyncify) until a key or a deadline comes, with no timer at all when there is no
// deadline. Every call to the page goes through PageBridge.
class BrowserFrontEnd final : public FrontEnd {
 public:
  // What the page needs to know of the game's state on a screen, as a JSON object, given the
  // pixel rows that changed since the last screen it was asked about; it is handed to the page
  // whenever it changes.
  using FactsOf = std::function<std::string(const ScreenView&, std::span<const ega::RowSpan> changed)>;
  explicit BrowserFrontEnd(FactsOf facts_of);

  double NowSeconds() override;
  void PollInput(InputSink& sink) override;
  void WaitForInput(std::optional<double> deadline_s, InputSink& sink) override;
  void ScreenChanged(const ScreenView& view) override;
  // Held until the game waits, and then, after a picture, until the page has had its turn to
  // show it: the first note of a tune wakes the audio device, which takes milliseconds.
  void PlayNote(const ScheduledNote& note) override { held_notes_.push_back(note); }
  void Silence() override;
  void ProgramFinished(const ScreenView& view) override;

 private:
  void PlayHeldNotes();

  FactsOf facts_of_;
  std::unique_ptr<Speaker> speaker_;
  std::vector<ScheduledNote> held_notes_;
  bool picture_since_notes_ = false;
};

// The text rows last shown by any game of the page, as `--text-dump` writes them.
std::string ShownText();

}  // namespace gibbetry
