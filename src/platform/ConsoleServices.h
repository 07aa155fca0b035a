// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace gibbetry {

enum class ScreenMode { kGraphics, kText };

// The text grid over both screens.
inline constexpr int kTextColumns = 80;
inline constexpr int kTextRows = 25;

// How a printed item ends: nothing, a line end, or an advance to the next 14-column print zone.
enum class LineEnding { kNone, kLineEnd, kNextZone };

enum class LineStyle { kLine, kBox, kFilledBox };

// The screen, keyboard, clock and random source as the game sees them. Every call is a
// step boundary: pending hot keys are served before the call does its work.
// Rows and columns count from 1; pixels from 0 at the top left.
class ConsoleServices {
 public:
  virtual ~ConsoleServices() = default;

  // Switches to the 640 x 350 graphics screen or the 80 x 25 text screen, and clears it.
  virtual void SetScreen(ScreenMode mode) = 0;
  // Every pixel to colour 0, the text grid to blanks, the cursor to row 1, column 1.
  virtual void ClearScreen() = 0;
  virtual void MoveCursor(std::optional<int> row, std::optional<int> column) = 0;
  // On the graphics screen the background is the display colour (0-63) of colour 0, at once;
  // on the text screen it is the background of later characters.
  virtual void SetColours(std::optional<int> text, std::optional<int> background) = 0;

  virtual void PrintItem(std::string_view text, LineEnding ending) = 0;
  // A number prints as a space or minus sign, its digits and one trailing space.
  virtual void PrintItem(std::int16_t number, LineEnding ending) = 0;
  virtual void TabTo(int column) = 0;
  virtual int CursorRow() = 0;
  virtual int CursorColumn() = 0;

  // Prints the prompt, reads one edited line up to Enter, moves to the start of the next row.
  virtual std::string LineInput(std::string_view prompt) = 0;
  // As LineInput with "? " after the prompt; outer blanks dropped, double quotes delimit,
  // a comma outside quotes prints "Redo from start" and asks again.
  virtual std::string PromptedInput(std::string_view prompt) = 0;

  // Never waits: empty, one byte for a character key, or a zero byte and the scan code.
  virtual std::string ReadKeyNow() = 0;
  // Waits the given seconds (0: without limit); a key pressed meanwhile ends it and stays queued.
  virtual void Pause(double seconds) = 0;
  // Key 1 is F1, key 31 is F12. The handler runs at the next step boundary after a press.
  virtual void ArmKeyTrap(int key, std::function<void()> handler) = 0;

  virtual void DrawLine(int x1, int y1, int x2, int y2, int colour, LineStyle style) = 0;
  // Vertical radius = radius x aspect; with angles (radians, anticlockwise from 3 o'clock) an arc.
  virtual void DrawEllipse(int x, int y, int radius, int colour, std::optional<double> start_angle,
                           std::optional<double> end_angle, std::optional<double> aspect) = 0;
  virtual void FloodFill(int x, int y, int colour, int border) = 0;
  // Drawing strings: C n, M x,y (relative when signed), U D L R E F G H n, B before a move.
  virtual void DrawFigure(std::string_view commands) = 0;

  // Uniform in [0, 1).
  virtual double RandomFraction() = 0;
  virtual void SeedFromClock() = 0;
};

}  // namespace gibbetry
