// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ConsoleServices.h"

namespace gibbetry::testing_support {

// A console that passes every call on to another one: tests derive from it to watch or stand
// in for the few calls they care about.
class ForwardingConsole : public ConsoleServices {
 public:
  // Only a reference is kept, so the inner console must outlive this object. A derived class that
  // overrides one call leaves the others going straight to the inner console.
  explicit ForwardingConsole(ConsoleServices& inner) : inner_(inner) {}

  void SetScreen(ScreenMode mode) override { inner_.SetScreen(mode); }
  void ClearScreen() override { inner_.ClearScreen(); }
  // An empty row or column goes on as empty, so the inner console alone decides what an omitted
  // value means.
  void MoveCursor(std::optional<int> row, std::optional<int> column) override { inner_.MoveCursor(row, column); }
  void SetColours(std::optional<int> text, std::optional<int> background) override {
    inner_.SetColours(text, background);
  }
  // The two overloads share a name: a derived class that overrides just one hides the other for
  // calls made through its own type, while calls through ConsoleServices still reach both.
  void PrintItem(std::string_view text, LineEnding ending) override { inner_.PrintItem(text, ending); }
  void PrintItem(std::int16_t number, LineEnding ending) override { inner_.PrintItem(number, ending); }
  void TabTo(int column) override { inner_.TabTo(column); }
  int CursorRow() override { return inner_.CursorRow(); }
  int CursorColumn() override { return inner_.CursorColumn(); }
  std::string LineInput(std::string_view prompt) override { return inner_.LineInput(prompt); }
  std::string PromptedInput(std::string_view prompt) override { return inner_.PromptedInput(prompt); }
  std::string ReadKeyNow() override { return inner_.ReadKeyNow(); }
  void Pause(double seconds) override { inner_.Pause(seconds); }
  void ArmKeyTrap(int key, std::function<void()> handler) override { inner_.ArmKeyTrap(key, std::move(handler)); }
  void DrawLine(int x1, int y1, int x2, int y2, int colour, LineStyle style) override {
    inner_.DrawLine(x1, y1, x2, y2, colour, style);
  }
  void DrawEllipse(int x, int y, int radius, int colour, std::optional<double> start_angle,
                   std::optional<double> end_angle, std::optional<double> aspect) override {
    inner_.DrawEllipse(x, y, radius, colour, start_angle, end_angle, aspect);
  }
  void FloodFill(int x, int y, int colour, int border) override { inner_.FloodFill(x, y, colour, border); }
  void DrawFigure(std::string_view commands) override { inner_.DrawFigure(commands); }
  double RandomFraction() override { return inner_.RandomFraction(); }
  void SeedFromClock() override { inner_.SeedFromClock(); }

 private:
  // Not owned, and private: a derived class passes a call on through this class's own method, or
  // keeps a reference of its own.
  ConsoleServices& inner_;
};

}  // namespace gibbetry::testing_support
