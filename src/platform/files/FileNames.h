// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace gibbetry {

// A name that stands for a file of the game's folder itself: not empty, no folder part
// ('/' or '\'), no NUL, and no leading dot, which keeps "." and ".." out and leaves the hidden
// names to the temporary and lock files below.
bool IsPlainFileName(std::string_view name);

// A fresh hidden name beside `name` for output that will replace it, holding the writer's
// process id: ".GIBBETRY.HI.4242.x3Fq9Z".
std::string TemporaryNameFor(std::string_view name, pid_t writer);

// The writer's process id when `candidate` is a name that TemporaryNameFor gives for `name`.
std::optional<pid_t> WriterOfTemporary(std::string_view name, std::string_view candidate);

// The hidden lock file beside `name`: ".GIBBETRY.HI.lock".
std::string LockNameFor(std::string_view name);

}  // namespace gibbetry
