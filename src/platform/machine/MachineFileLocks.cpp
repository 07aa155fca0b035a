// SPDX-License-Identifier: GPL-2.0-or-later
// The machine's file locks: a lock held by another game is waited for a few seconds at most,
// with a notice on the screen meanwhile, and the hot keys wait while a lock is held.
#include "platform/machine/Machine.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

namespace gibbetry {

namespace {
// Another game holds a lock for a few milliseconds; one held longer is not let go soon, and the
// game stops waiting for it.
constexpr double kLockWait_s = 5;
constexpr double kLockRetry_s = 0.05;
constexpr std::uint8_t kNoticeColour = 15;

// A file lock that holds the hot keys while it is held, so that a hot key's handler that takes
// the same lock cannot run inside the holder's work and wait for itself.
class TrapHoldingLock final : public FileLockGuard {
 public:
  TrapHoldingLock(std::unique_ptr<FileLockGuard> lock, int& locks_held)
      : lock_(std::move(lock)), locks_held_(locks_held) {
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

std::unique_ptr<FileLockGuard> Machine::LockFile(std::string_view name, WaitingNotice waiting_notice) {
  StepBoundary();
  return std::make_unique<TrapHoldingLock>(Guarded([&] { return WaitForLock(name, waiting_notice); }), locks_held_);
}

std::unique_ptr<FileLockGuard> Machine::LockFileIfPossible(std::string_view name, WaitingNotice waiting_notice) {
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

std::unique_ptr<FileLockGuard> Machine::WaitForLock(std::string_view name, WaitingNotice notice) {
  const double give_up_s = front_end_.NowSeconds() + kLockWait_s;
  std::optional<CoveredScreen> covered;
  const auto keep_waiting = [&] {
    if (!covered) covered.emplace(ShowNotice(notice));
    if (front_end_.NowSeconds() >= give_up_s) return false;
    WaitForOtherProcess(std::min(front_end_.NowSeconds() + kLockRetry_s, give_up_s));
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

Machine::CoveredScreen Machine::ShowNotice(WaitingNotice notice) {
  CoveredScreen covered{framebuffer_, text_};
  text_.MoveCursor(notice.row, 1);
  text_.SetForeground(kNoticeColour);
  text_.Print(notice.text.substr(0, kTextColumns - 1), LineEnding::kNone);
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
  const auto real_end =
      std::chrono::steady_clock::now() + std::chrono::duration<double>(time_s - front_end_.NowSeconds());
  SleepUntil(time_s);
  std::this_thread::sleep_until(real_end);
}

}  // namespace gibbetry
