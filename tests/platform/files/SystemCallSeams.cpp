// SPDX-License-Identifier: GPL-2.0-or-later
#include "SystemCallSeams.h"

#include <sys/file.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace gibbetry::testing_support {
namespace {

// Defines write() and flock() for the whole program and forwards both to the kernel by system call
// number, since a call by name would come straight back here. Unsynchronised globals arm the
// faults: a flag with a counter for empty writes, and a one-shot callback for locks.
constexpr int kEmptyWritesBeforeAFailure = 1000;

bool writes_are_empty = false;
int empty_writes_in_a_row = 0;
std::function<void()> after_next_exclusive_lock;

}  // namespace

EmptyWrites::EmptyWrites() {
  writes_are_empty = true;
  empty_writes_in_a_row = 0;
}

EmptyWrites::~EmptyWrites() { writes_are_empty = false; }

void AfterNextExclusiveLock(std::function<void()> act) { after_next_exclusive_lock = std::move(act); }

}  // namespace gibbetry::testing_support

using namespace gibbetry::testing_support;

extern "C" ssize_t write(int fd, const void* bytes, size_t size) {
  if (writes_are_empty && fd > STDERR_FILENO) {
    if (++empty_writes_in_a_row <= kEmptyWritesBeforeAFailure) return 0;
    errno = EIO;
    return -1;
  }
  return ::syscall(SYS_write, fd, bytes, size);
}

extern "C" int flock(int fd, int operation) noexcept {
  const int result = static_cast<int>(::syscall(SYS_flock, fd, operation));
  if (result == 0 && (operation & LOCK_EX) != 0 && after_next_exclusive_lock) {
    // The callback is emptied before it runs, so an exclusive flock() made inside it does not run
    // it again.
    const std::function<void()> act = std::exchange(after_next_exclusive_lock, nullptr);
    act();
  }
  return result;
}
