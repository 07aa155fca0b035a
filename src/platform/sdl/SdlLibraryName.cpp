// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sdl/SdlLibrary.h"

namespace gibbetry {

const char* const kSdlLibraryName = "libSDL2-2.0.so.0";

}  // namespace gibbetry
