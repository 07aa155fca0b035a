// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <optional>
#include <string>

#include "platform/frontends/headless/HeadlessFrontEnd.h"
#include "platform/frontends/headless/KeyScript.h"
#include "platform/machine/FrontEnd.h"

namespace gibbetry::testing_support {

// The headless front end playing a key script, for a test that looks at the screens it is shown:
// every call goes on to the headless front end but the screen's, which the test defines.
class HeadlessWatcher : public FrontEnd {
 public:
  explicit HeadlessWatcher(const std::string& keys) : inner_(KeyScriptReader(keys), 3600, nullptr) {}
  double NowSeconds() override { return inner_.NowSeconds(); }
  void PollInput(InputSink& sink) override { inner_.PollInput(sink); }
  void WaitForInput(std::optional<double> deadline_s, InputSink& sink) override {
    inner_.WaitForInput(deadline_s, sink);
  }
  void PlayNote(const ScheduledNote& note) override { inner_.PlayNote(note); }
  void Silence() override { inner_.Silence(); }

 private:
  HeadlessFrontEnd inner_;
};

}  // namespace gibbetry::testing_support
