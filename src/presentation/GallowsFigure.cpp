// SPDX-License-Identifier: GPL-2.0-or-later
#include "presentation/GallowsFigure.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "presentation/Colours.h"
#include "presentation/FilledBox.h"

namespace gibbetry {

namespace {

using namespace colour;

constexpr int kRoundEyesFrom = 6;
constexpr int kHeadX = 320;
constexpr int kHeadY = 75;

constexpr double kSlitAspect = 0.2;
constexpr double kFlatMouthAspect = 0.1;
constexpr double kOpenMouthAspect = 0.4;
constexpr double kSmileAspect = 0.7;
constexpr double kSmileStart = 3.5;
constexpr double kSmileEnd = 5.9;
constexpr double kFootAspect = 0.3;

// An ellipse of the given aspect, or a circle in the screen's own aspect when none is given.
void Ellipse(ConsoleServices& console, int x, int y, int radius, int colour_number,
             std::optional<double> aspect = std::nullopt) {
  console.DrawEllipse(x, y, radius, colour_number, std::nullopt, std::nullopt, aspect);
}

// A drawing string that first sets its colour.
std::string InColour(int colour_number, std::string_view moves) {
  return "C" + std::to_string(colour_number) + std::string(moves);
}

void FlatMouth(ConsoleServices& console, int colour_number) {
  Ellipse(console, kHeadX, 80, 6, colour_number, kFlatMouthAspect);
}

void Eyes(ConsoleServices& console, int wrong_count) {
  for (const int x : {315, 325}) {
    if (wrong_count < kRoundEyesFrom) {
      Ellipse(console, x, 71, 3, kLightBlue, kSlitAspect);
    } else {
      Ellipse(console, x, 71, 3, kBlack, kSlitAspect);
      Ellipse(console, x, 71, 3, kLightBlue);
    }
  }
}

// The face follows the round: flat mouth in play, a smile for a solved word, and an open
// mouth with its cry at the hanging.
void Mouth(Game& game) {
  ConsoleServices& console = game.console;
  const RoundState& round = game.round;
  if (round.wrongCount < kGallowsPieces) {
    if (round.correctCount != round.wordLength) {
      FlatMouth(console, kLightRed);
    } else {
      FlatMouth(console, kBlack);
      console.DrawEllipse(kHeadX, 78, 6, kLightRed, kSmileStart, kSmileEnd, kSmileAspect);
    }
    return;
  }
  FlatMouth(console, kBlack);
  Ellipse(console, kHeadX, 80, 6, kLightRed, kOpenMouthAspect);
  console.MoveCursor(6, 44);
  console.PrintItem("- Oh No!", LineEnding::kLineEnd);
}

void HeadAndFace(Game& game) {
  ConsoleServices& console = game.console;
  Ellipse(console, kHeadX, kHeadY, 15, kYellow);
  Eyes(console, game.round.wrongCount);
  Ellipse(console, kHeadX, kHeadY, 1, kRed);  // the nose
  Mouth(game);
}

void DrawPiece(Game& game, int piece) {
  ConsoleServices& console = game.console;
  switch (piece) {
    case 1: HeadAndFace(game); break;
    case 2: console.DrawFigure(InColour(kYellow, "BM315,86D4BR10U4")); break;  // the neck
    case 3: console.DrawFigure(InColour(kLightGreen, "BM290,95E5R20F5E5R20F5G5M-10,+25L30M-10,-25H5")); break;  // shirt
    case 4: console.DrawFigure(InColour(kYellow, "BM289,96M-5,+10M+19,+15 BM294,101M-2,+4M+7,+7")); break;  // left arm
    case 5: console.DrawFigure(InColour(kYellow, "BM351,96M+5,+10M-19,+15 BM346,101M+2,+4M-7,+7")); break;  // right arm
    case 6: console.DrawFigure(InColour(kBlue, "BM305,126D50R10M+3,-37R2L2BU3R2L2U10R2L15")); break;        // left leg
    case 7:  // the right leg, then the waist line in the colour the leg has just set
      console.DrawFigure(InColour(kBlue, "BM335,126D50L10M-3,-37L2R2BU3L2R2U10L2R15"));
      console.DrawFigure("BM305,130R30");
      break;
    case 8: Ellipse(console, 330, 178, 5, kDarkGrey, kFootAspect); break;  // right foot
    case 9: Ellipse(console, 310, 178, 5, kDarkGrey, kFootAspect); break;  // left foot
    case 10:
      FilledBox(console, 313, 87, 327, 89, kLightGrey);  // the noose at the neck
      FilledBox(console, 319, 40, 321, 63, kLightGrey);  // the rope from the beam
      FilledBox(console, 303, 181, 340, 191, kBlack);    // the drop under the feet
      break;
    default: break;
  }
}

}  // namespace

void GallowsFigure(Game& game) {
  const int pieces = std::min(static_cast<int>(game.round.wrongCount), kGallowsPieces);
  for (int piece = 1; piece <= pieces; ++piece) DrawPiece(game, piece);
}

}  // namespace gibbetry
