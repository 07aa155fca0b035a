// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/speaker/Speaker.h"

namespace gibbetry {

namespace {

// A build without a sound library: the notes keep their time and are never heard.
class NoSpeaker final : public Speaker {
 public:
  explicit NoSpeaker(bool muted) : muted_(muted) {}
  void Play(const ScheduledNote&) override {}
  void Silence() override {}
  void SetMuted(bool muted) override { muted_ = muted; }
  bool Muted() const override { return muted_; }

 private:
  bool muted_;
};

}  // namespace

std::unique_ptr<Speaker> OpenSpeaker(std::function<double()>, bool muted) { return std::make_unique<NoSpeaker>(muted); }
std::unique_ptr<Speaker> OpenSeparateSpeaker(std::function<double()>, bool muted) {
  return std::make_unique<NoSpeaker>(muted);
}

}  // namespace gibbetry
