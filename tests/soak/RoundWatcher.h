#pragma once
#include <functional>
#include <string>

#include "platform/ConsoleServices.h"
#include "platform/core/Machine.h"

namespace gibbetry::testing_support {

// Passes every call on to the machine's console and watches the text grid each time the game
// looks for a key: a round has begun when the game screen's alphabet line stands whole for the
// first time in this run of the program, or again after letters were taken from it. At that
// moment, and at every later look during the round, it checks that nothing stands outside the
// places of the game screen, and it tells the test of each new round. A restart of the program
// makes a new watcher. Only text that the pixels show counts: a character of the grid that a
// drawing has covered since is not on the screen.
class RoundWatcher final : public ConsoleServices {
 public:
  RoundWatcher(Machine& machine, std::function<void()> on_new_round, std::function<void(const std::string&)> on_stray_text)
      : machine_(machine), on_new_round_(std::move(on_new_round)), on_stray_text_(std::move(on_stray_text)) {}

  void SetScreen(ScreenMode mode) override { machine_.SetScreen(mode); }
  void ClearScreen() override { machine_.ClearScreen(); }
  void MoveCursor(std::optional<int> row, std::optional<int> column) override { machine_.MoveCursor(row, column); }
  void SetColours(std::optional<int> text, std::optional<int> background) override {
    machine_.SetColours(text, background);
  }
  void PrintItem(std::string_view text, LineEnding ending) override { machine_.PrintItem(text, ending); }
  void PrintItem(std::int16_t number, LineEnding ending) override { machine_.PrintItem(number, ending); }
  void TabTo(int column) override { machine_.TabTo(column); }
  int CursorRow() override { return machine_.CursorRow(); }
  int CursorColumn() override { return machine_.CursorColumn(); }
  std::string LineInput(std::string_view prompt) override { return machine_.LineInput(prompt); }
  std::string PromptedInput(std::string_view prompt) override { return machine_.PromptedInput(prompt); }
  std::string ReadKeyNow() override;
  void Pause(double seconds) override { machine_.Pause(seconds); }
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
  double RandomFraction() override { return machine_.RandomFraction(); }
  void SeedFromClock() override { machine_.SeedFromClock(); }

 private:
  bool OnGameScreen() const;
  bool AlphabetWhole() const;
  // The text found where the game screen has no place for any, or empty.
  std::string StrayText(bool round_start) const;
  // The characters shown in the columns of a row, a space wherever none is shown.
  std::string RowText(int row, int from_column, int to_column) const;
  bool Shown(int row, int column) const;

  Machine& machine_;
  std::function<void()> on_new_round_;
  std::function<void(const std::string&)> on_stray_text_;
  bool alphabet_was_whole_ = false;
};

}  // namespace gibbetry::testing_support
