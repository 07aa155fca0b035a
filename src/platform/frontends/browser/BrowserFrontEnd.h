// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>
#include <memory>

#include "platform/machine/FrontEnd.h"
#include "platform/speaker/Speaker.h"

namespace gibbetry {

// The game in a web page. The page's modules (page/, where gibbetry-page.js takes this side's
// calls) own the canvas, the keyboard, Web Audio and the browser's storage; this side hands them
// frames and notes, takes their keys, and waits by yielding to the browser (Asyncify) until a key or a deadline comes,
// with no timer at all when there is no deadline.
class BrowserFrontEnd final : public FrontEnd {
 public:
  BrowserFrontEnd();

  double NowSeconds() override;
  void PollInput(InputSink& sink) override;
  void WaitForInput(std::optional<double> deadline_s, InputSink& sink) override;
  void ScreenChanged(const ScreenView& view) override;
  void PlayNote(const ScheduledNote& note) override { speaker_->Play(note); }
  void Silence() override { speaker_->Silence(); }
  void ProgramFinished(const ScreenView& view) override;

 private:
  std::unique_ptr<Speaker> speaker_;
};

}  // namespace gibbetry
