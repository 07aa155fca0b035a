// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Stand-ins for the C library's write() and flock(), linked into the one test program that needs
// them (a program's own definition of a function comes before the library's). Unarmed, they do
// what the library does; armed, they make the faults that no real file system makes on demand.
#include <functional>

namespace gibbetry::testing_support {

// While one lives, every write() to a descriptor other than the standard three takes no bytes
// and returns 0. After a good many such writes in a row it fails with EIO instead, so that a
// writer that counts an empty write as progress stops (and fails with the wrong reason) rather
// than spinning for ever.
class EmptyWrites {
 public:
  EmptyWrites();
  ~EmptyWrites();
  EmptyWrites(const EmptyWrites&) = delete;
  EmptyWrites& operator=(const EmptyWrites&) = delete;
};

// Runs `act` once, right after the next flock() that takes an exclusive lock.
void AfterNextExclusiveLock(std::function<void()> act);

}  // namespace gibbetry::testing_support
