// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

namespace gibbetry {

// Makes a write beyond the file size limit (ulimit -f) fail with EFBIG instead of raising the
// signal that would end the process without a word: the program then reports the failure as a
// full disk and removes what it was writing.
void LetWritesPastTheSizeLimitFail();

}  // namespace gibbetry
