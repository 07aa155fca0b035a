// SPDX-License-Identifier: GPL-2.0-or-later
#include "WholeGame.h"

#include "GameFiles.h"
#include "HeadlessGame.h"
#include "wordlist/WordListFile.h"

namespace gibbetry::testing_support {

// Plays a whole game from a given word list: Play writes the list into the fixture's folder and
// puts the keys for programmer mode before the caller's. ListFile then reads what the latest Play
// left there.
HeadlessResult ProgrammerModeTest::Play(const WordList& words, const std::string& keys, bool printer_attached) const {
  testing_support::WriteWordList(folder_, words);
  testing_support::RunSettings settings;
  settings.printer_attached = printer_attached;
  return testing_support::PlayGame(folder_.Path(), testing_support::kIntoProgrammerMode + keys, settings);
}

std::string ProgrammerModeTest::ListFile() const { return folder_.Read(kWordListFileName); }

}  // namespace gibbetry::testing_support
