// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <SDL.h>

#include <string>

namespace gibbetry {

// SDL2 is loaded when the window or the speaker first needs it, not when the program starts,
// so that a game that never uses it (the terminal before its first note) never maps it and the
// libraries under it. Its headers give the types and constants; its functions are these, found
// in the library by name.
#define GIBBETRY_SDL_FUNCTIONS(X) \
  X(CloseAudioDevice)             \
  X(CreateRenderer)               \
  X(CreateTexture)                \
  X(CreateWindow)                 \
  X(DestroyRenderer)              \
  X(DestroyTexture)               \
  X(DestroyWindow)                \
  X(FlushEvents)                  \
  X(GetCurrentVideoDriver)        \
  X(GetDesktopDisplayMode)        \
  X(GetError)                     \
  X(GetRendererInfo)              \
  X(GetRendererOutputSize)        \
  X(GetWindowFlags)               \
  X(InitSubSystem)                \
  X(LockAudioDevice)              \
  X(LockTexture)                  \
  X(OpenAudioDevice)              \
  X(PauseAudioDevice)             \
  X(PollEvent)                    \
  X(PumpEvents)                   \
  X(Quit)                         \
  X(QuitSubSystem)                \
  X(RenderClear)                  \
  X(RenderCopy)                   \
  X(RenderFillRect)               \
  X(RenderFlush)                  \
  X(RenderPresent)                \
  X(SetHint)                      \
  X(SetRenderDrawColor)           \
  X(SetTextureScaleMode)          \
  X(SetWindowFullscreen)          \
  X(ShowCursor)                   \
  X(StartTextInput)               \
  X(UnlockAudioDevice)            \
  X(UnlockTexture)                \
  X(UpdateWindowSurfaceRects)     \
  X(WaitEventTimeout)

// The functions of the loaded library: `Sdl().CreateWindow` is SDL_CreateWindow.
struct SdlFunctions {
#define GIBBETRY_SDL_POINTER(name) decltype(&SDL_##name) name = nullptr;
  GIBBETRY_SDL_FUNCTIONS(GIBBETRY_SDL_POINTER)
#undef GIBBETRY_SDL_POINTER
};

struct SdlLoad {
  // Null when the library or one of its functions could not be found.
  const SdlFunctions* functions = nullptr;
  // Then what is missing: "the SDL2 library (libSDL2-2.0.so.0): " and the loader's own words,
  // as they are (TellUser makes them printable).
  std::string why_missing;
};

// Loads SDL2 the first time any thread calls it; later calls give the same answer.
const SdlLoad& LoadSdl();

// The loaded library's functions: only once LoadSdl() has found them.
const SdlFunctions& Sdl();

// SDL's own words on its last failure, as they are (TellUser makes them printable); a library
// that gives none (a null pointer) gets a text all the same.
std::string SdlError();

// The file SDL2 is loaded from, the soname of Debian's libsdl2-2.0-0. It is defined in a file
// of its own (SdlLibraryName.cpp), so that a test can link in a name of its own.
extern const char* const kSdlLibraryName;

}  // namespace gibbetry
