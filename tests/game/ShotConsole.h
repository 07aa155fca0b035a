/*
 * Puts a recording layer between a game under test and the console it runs on. Screen, keyboard
 * and drawing calls go through with their arguments unchanged, so the game meets the behaviour of
 * the wrapped console. Pause and RandomFraction are where the wrapper can add something of its
 * own. The shots go to a vector owned by the caller, so they can still be read once the wrapper is
 * gone.
 */
#pragma once
#include <optional>
#include <vector>

#include "GameTesting.h"
#include "platform/ConsoleServices.h"

namespace gibbetry::testing {

// Passes every call on to the machine's console. It notes the screen each time a timed
// pause begins, and can stand in for the random source with one fixed fraction.
class ShotConsole final : public ConsoleServices {
 public:
  // The console, the screen and the vector are kept as references, so all three must outlive this
  // object.
  ShotConsole(ConsoleServices& machine, const TextScreen& text, std::vector<PauseShot>& shots,
              std::optional<double> random)
      : machine_(machine), text_(text), shots_(shots), random_(random) {}

  void SetScreen(ScreenMode mode) override { machine_.SetScreen(mode); }
  void ClearScreen() override { machine_.ClearScreen(); }
  void MoveCursor(std::optional<int> row, std::optional<int> column) override { machine_.MoveCursor(row, column); }
  void SetColours(std::optional<int> text, std::optional<int> background) override {
    machine_.SetColours(text, background);
  }
  void PrintItem(std::string_view text, LineEnding ending) override { machine_.PrintItem(text, ending); }
  // Handed on as a number, not as text, so the machine's console decides how it is laid out.
  void PrintItem(std::int16_t number, LineEnding ending) override { machine_.PrintItem(number, ending); }
  void TabTo(int column) override { machine_.TabTo(column); }
  int CursorRow() override { return machine_.CursorRow(); }
  int CursorColumn() override { return machine_.CursorColumn(); }
  std::string LineInput(std::string_view prompt) override { return machine_.LineInput(prompt); }
  std::string PromptedInput(std::string_view prompt) override { return machine_.PromptedInput(prompt); }
  std::string ReadKeyNow() override { return machine_.ReadKeyNow(); }
  void Pause(double seconds) override;
  // The handler is this call's own copy and is moved on, so the wrapper keeps nothing of it.
  void ArmKeyTrap(int key, std::function<void()> handler) override { machine_.ArmKeyTrap(key, std::move(handler)); }
  void DrawLine(int x1, int y1, int x2, int y2, int colour, LineStyle style) override {
    machine_.DrawLine(x1, y1, x2, y2, colour, style);
  }
  void DrawEllipse(int x, int y, int radius, int colour, std::optional<double> start_angle,
                   std::optional<double> end_angle, std::optional<double> aspect) override {
    machine_.DrawEllipse(x, y, radius, colour, start_angle, end_angle, aspect);
  }
  void FloodFill(int x, int y, int colour, int border) override { machine_.FloodFill(x, y, colour, border); }
  void DrawFigure(std::string_view commands) override { machine_.DrawFigure(commands); }
  // Tests whether a fraction was given, not its value: a fixed 0.0 is still returned as 0.0.
  // Without one, each call draws from the machine.
  double RandomFraction() override { return random_ ? *random_ : machine_.RandomFraction(); }
  void SeedFromClock() override { machine_.SeedFromClock(); }

 private:
  ConsoleServices& machine_;
  const TextScreen& text_;
  std::vector<PauseShot>& shots_;
  std::optional<double> random_;
};

}  // namespace gibbetry::testing
