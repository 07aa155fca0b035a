// SPDX-License-Identifier: GPL-2.0-or-later
// Linked into a test in place of src/platform/sdl/SdlLibraryName.cpp: a name of SDL2's library
// that no system has, so that the test plays as on a machine without SDL2.
#include "platform/sdl/SdlLibrary.h"

namespace gibbetry {

const char* const kSdlLibraryName = "libgibbetry-test-no-SDL2.so.0";

}  // namespace gibbetry
