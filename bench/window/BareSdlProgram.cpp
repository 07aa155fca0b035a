// SPDX-License-Identifier: GPL-2.0-or-later
// The yardstick of the window's figures: a bare SDL2 program that opens a window of the game's
// size at --scale=1 (or another size) with SDL's software renderer and no OpenGL under its
// window surface (the game's own choices), shows one black frame and then blocks in
// SDL_WaitEvent until it is closed: the least a program that waits for a key can do (one that
// waits with a timeout wakes at every timeout and is a poorer yardstick).
// With --blink it stands for a typing cursor instead: every 16/60 s (the game's blink) it lights
// or darkens a cell's underline, sends that rectangle alone to the screen, and sleeps in
// SDL_WaitEventTimeout until the next blink. For every key it draws a new picture (the window
// filled with another grey) and shows it, the least a key that changes the picture costs.
// Usage: gibbetry_bare_sdl STARTED_US [WIDTH HEIGHT] [--blink]   (bash: ${EPOCHREALTIME/./}; 467 x 350)
// Prints "first frame: MS ms" on stderr, from STARTED_US to the first frame, and "key to frame:
// MS ms" for every key, from its event's arrival to its frame.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  const bool blink = argc > 2 && std::string(argv[argc - 1]) == "--blink";
  if (blink) --argc;
  if (argc != 2 && argc != 4) {
    std::fprintf(stderr, "usage: %s STARTED_US [WIDTH HEIGHT] [--blink]\n", argv[0]);
    return 2;
  }
  const long long started_us = std::stoll(argv[1]);
  const int width = argc == 4 ? std::stoi(argv[2]) : 467, height = argc == 4 ? std::stoi(argv[3]) : 350;
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare SDL: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window =
      SDL_CreateWindow("Gibbetry", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_RESIZABLE);
  SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  if (renderer == nullptr) {
    std::fprintf(stderr, "bare SDL: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  const long long now_us =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  std::fprintf(stderr, "first frame: %.1f ms\n", static_cast<double>(now_us - started_us) / 1000.0);
  constexpr Uint32 kBlinkHalf_ms = 1000 * 16 / 60;
  const SDL_Rect underline{width / 3, height / 6, width / 80, 2};
  bool lit = false;
  Uint8 grey = 0;
  Uint32 next_blink_ms = SDL_GetTicks() + kBlinkHalf_ms;
  for (;;) {
    SDL_Event event;
    const Uint32 now_ms = SDL_GetTicks();
    if (blink && now_ms >= next_blink_ms) {
      lit = !lit;
      SDL_SetRenderDrawColor(renderer, lit ? 170 : 0, lit ? 170 : 0, lit ? 170 : 0, 255);
      SDL_RenderFillRect(renderer, &underline);
      SDL_RenderFlush(renderer);
      SDL_UpdateWindowSurfaceRects(window, &underline, 1);
      next_blink_ms += kBlinkHalf_ms;
      continue;
    }
    const int got =
        blink ? SDL_WaitEventTimeout(&event, static_cast<int>(next_blink_ms - now_ms)) : SDL_WaitEvent(&event);
    if (!got) continue;
    if (event.type == SDL_QUIT) break;
    if (event.type != SDL_KEYDOWN) continue;
    const Uint64 arrived = SDL_GetPerformanceCounter();
    grey = static_cast<Uint8>(grey + 16);
    SDL_SetRenderDrawColor(renderer, grey, grey, grey, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    std::fprintf(stderr, "key to frame: %.2f ms\n",
                 static_cast<double>(SDL_GetPerformanceCounter() - arrived) * 1000.0 /
                     static_cast<double>(SDL_GetPerformanceFrequency()));
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
