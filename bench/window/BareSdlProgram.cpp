// The yardstick of the window's figures: a bare SDL2 program that opens a window of the game's
// size at --scale=1 (or another size) with SDL's software renderer and no OpenGL under its
// window surface (the game's own choices), shows one black frame and then waits for events with
// a 100 ms timeout until it is closed, as a simple SDL program does.
// Usage: gibbetry_bare_sdl STARTED_US [WIDTH HEIGHT]   (bash: ${EPOCHREALTIME/./}; 467 x 350)
// Prints "first frame: MS ms" on stderr, from STARTED_US to the first frame.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2 && argc != 4) {
    std::fprintf(stderr, "usage: %s STARTED_US [WIDTH HEIGHT]\n", argv[0]);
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
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  std::fprintf(stderr, "first frame: %.1f ms\n", static_cast<double>(now_us - started_us) / 1000.0);
  for (;;) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, 100) && event.type == SDL_QUIT) break;
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
