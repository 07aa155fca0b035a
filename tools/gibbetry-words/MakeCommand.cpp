// SPDX-License-Identifier: GPL-2.0-or-later
#include <sys/stat.h>

#include <string>

#include "ToolLine.h"
#include "WordCommands.h"
#include "platform/files/WordFilePath.h"
#include "platform/RuntimeError.h"
#include "platform/files/InputFile.h"
#include "platform/machine/FileOnlyDevices.h"
#include "wordlist/WordListMaking.h"

namespace gibbetry {

namespace {

// Whether the two paths name one file, by any links or other names: the output would then be
// written over the words it is made from.
bool AreOneFile(const std::filesystem::path& first, const std::filesystem::path& second) {
  struct stat first_status {};
  struct stat second_status {};
  // A path that cannot be looked up makes the answer false, so an output that does not exist yet
  // passes; a missing input passes too and fails later, when it is read. Device and inode are
  // compared together because an inode number can recur on another device.
  return ::stat(first.c_str(), &first_status) == 0 && ::stat(second.c_str(), &second_status) == 0 &&
         first_status.st_dev == second_status.st_dev && first_status.st_ino == second_status.st_ino;
}

}  // namespace

int MakeWordList(const std::filesystem::path& text_file, const std::filesystem::path& word_file, std::ostream& out,
                 std::ostream& err) {
  if (AreOneFile(text_file, word_file)) {
    WriteToolLine(err, "gibbetry-words: " + text_file.string() + " and " + word_file.string() +
                           " are the same file; nothing was written");
    return 1;
  }
  WordListMade made;
  try {
    const WordFilePath path(word_file);
    FileOnlyDevices devices(path.folder);
    // The text is read in full as an argument, so an unreadable input fails before
    // MakeWordListFile starts.
    made = MakeWordListFile(devices, ReadWholeFile(text_file), text_file.string(), path.name, word_file.string());
  } catch (const RuntimeError& failure) {
    WriteToolLine(err, "gibbetry-words: " + failure.Detail());
    return 1;
  }
  // Problems can come with a written file, as for a word that can never be guessed, so the status
  // goes by the written flag and not by whether this list is empty.
  for (const std::string& problem : made.problems) WriteToolLine(err, problem);
  if (!made.written) return 1;
  WriteToolLine(out, made.made);
  return 0;
}

}  // namespace gibbetry
