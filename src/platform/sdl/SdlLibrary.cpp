// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sdl/SdlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace gibbetry {

namespace {

// Resolves SDL2's functions at run time into one shared table. LoadSdl runs Load once under the
// once_flag; Load opens the library, fills `functions` symbol by symbol and publishes its address
// in `load` only after the last one is found, so a partly filled table is never reported as
// loaded. Sdl and SdlError read the table directly and so need a successful LoadSdl first.
SdlFunctions functions;
SdlLoad load;
std::once_flag loaded;

std::string LoaderError() {
  const char* error = dlerror();
  return error ? error : "unknown error";
}

template <typename Function>
bool Find(void* library, const char* symbol, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, symbol));
  return function != nullptr;
}

// The library stays loaded to the end: SDL's own threads and exit handlers live in it.
void Load() {
  const std::string what = std::string("the SDL2 library (") + kSdlLibraryName + "): ";
  void* library = dlopen(kSdlLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    load.why_missing = what + LoaderError();
    return;
  }
// The loader's message is taken before dlclose, which may replace it.
#define GIBBETRY_SDL_FIND(name)                       \
  if (!Find(library, "SDL_" #name, functions.name)) { \
    load.why_missing = what + LoaderError();          \
    dlclose(library);                                 \
    return;                                           \
  }
  GIBBETRY_SDL_FUNCTIONS(GIBBETRY_SDL_FIND)
#undef GIBBETRY_SDL_FIND
  load.functions = &functions;
}

}  // namespace

const SdlLoad& LoadSdl() {
  std::call_once(loaded, Load);
  return load;
}

const SdlFunctions& Sdl() { return functions; }

std::string SdlError() {
  const char* error = functions.GetError();
  return error ? error : "SDL gave no reason";
}

}  // namespace gibbetry
