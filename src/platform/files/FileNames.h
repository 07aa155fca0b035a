#pragma once
#include <string>
#include <string_view>

namespace gibbetry {

// A name that stands for a file of the game's folder itself: not empty, no folder part
// ('/' or '\'), no NUL, and no leading dot, which keeps "." and ".." out and leaves the hidden
// names to the temporary and lock files below.
bool IsPlainFileName(std::string_view name);

// A fresh hidden name beside `name` for output that will replace it: ".GIBBETRY.HI.x3Fq9Z".
std::string TemporaryNameFor(std::string_view name);

// The hidden lock file beside `name`: ".GIBBETRY.HI.lock".
std::string LockNameFor(std::string_view name);

}  // namespace gibbetry
