// SPDX-License-Identifier: GPL-2.0-or-later
// The hanged man alone, drawn by the game's own routine on an empty graphics screen of the
// headless machine, and compared with reference pictures kept in the test data.
#include <gtest/gtest.h>

#include <string>

#include "GoldenPicture.h"
#include "HeadlessGame.h"
#include "TestFolder.h"
#include "presentation/Colours.h"
#include "presentation/GallowsFigure.h"

namespace gibbetry::testing_support {
namespace {

TEST(FigureGoldenTest, HangedManMatchesTheReferencePictures) {
  struct Case {
    const char* name;
    int wrong_count;
    bool solved;
  };
  // Slit eyes and a smile, then the whole figure with round eyes, the open mouth and its cry.
  const Case cases[] = {{"game/figure-solved-after-five", 5, true}, {"game/figure-hanged", 10, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestFolder folder;
    const HeadlessResult result = RunRoutine(folder.Path(), "", [&](Game& game) {
      game.console.SetScreen(ScreenMode::kGraphics);
      game.console.SetColours(colour::kYellow, std::nullopt);  // as the status row leaves it
      game.round.wordLength = 7;
      game.round.correctCount = c.solved ? 7 : 3;
      game.round.wrongCount = static_cast<std::int16_t>(c.wrong_count);
      GallowsFigure(game);
    });
    ExpectMatchesGolden(c.name, result);
  }
}

}  // namespace
}  // namespace gibbetry::testing_support
