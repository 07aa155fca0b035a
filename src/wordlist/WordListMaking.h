// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <string>
#include <vector>

#include "platform/DeviceServices.h"

namespace gibbetry {

// What making a word list file has to say, a line each: `made` names the file written and its
// number of words; `problems` name the text file and line of each refusal and warning.
struct WordListMade {
  bool written = false;
  std::string made;
  std::vector<std::string> problems;
};

// Makes the word list file `word_file` (a plain name in the devices' folder) from `text`, a plain
// text of one word a line in lines that end in LF or CR LF. Every word is judged as the game
// judges a typed one, and a problem on any line writes nothing. The messages call the text file
// `text_shown` and the word list file `word_file_shown`. A text that is already a word list file
// (the game's own, downloaded, say) is taken as it is, and said so. The game's own list is
// written under its lock, as a game that edits it holds that lock.
WordListMade MakeWordListFile(DeviceServices& devices, const std::string& text, const std::string& text_shown,
                              const std::string& word_file, const std::string& word_file_shown);

}  // namespace gibbetry
