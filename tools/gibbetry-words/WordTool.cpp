// SPDX-License-Identifier: GPL-2.0-or-later
#include "WordTool.h"

#include "WordCommands.h"

namespace gibbetry {

namespace {

// The limits quoted here, such as 38 characters and 16 MiB, are plain text not tied to any
// constant, so a change to a limit has to be repeated by hand.
constexpr const char* kHelp =
    "Usage: gibbetry-words COMMAND FILE...\n"
    "Makes, lists and checks Gibbetry word list files (GIBBETRY.WDS).\n"
    "\n"
    "  make WORDS.txt OUT.WDS  make a word list file from a plain text file of one\n"
    "                          word a line. Words are taken as the game takes a\n"
    "                          typed word: a-z become A-Z and outer spaces go;\n"
    "                          blank lines are skipped. A word that is too long\n"
    "                          for the screen (over 38 characters), that the file\n"
    "                          cannot hold exactly, or that came before is refused\n"
    "                          with its line, and then nothing is written.\n"
    "                          WORDS.txt holds at most 16 MiB, in lines that end\n"
    "                          in LF or CR LF; OUT.WDS must be a plain file or a\n"
    "                          new name.\n"
    "  list FILE.WDS           print the words of a word list file, one a line, as\n"
    "                          the game reads them.\n"
    "  check FILE.WDS          report what the game would refuse or lose: a count\n"
    "                          line that is not a number of at least one word or\n"
    "                          does not match the lines present, words that are\n"
    "                          empty, too long or would not survive being saved\n"
    "                          again, and bytes the line reader never reaches;\n"
    "                          warn about words holding characters other than A-Z,\n"
    "                          which can never be guessed.\n"
    "  -h, --help              show this help and exit.\n"
    "  --version               show the version and exit.\n"
    "\n"
    "Exit status: 0 done, 1 refused or problems found, 2 a command line not\n"
    "understood.\n";

// Status 2 keeps a mistyped command line apart from the 1 of a command that ran and refused its
// file.
int Usage(std::ostream& err) {
  err << "gibbetry-words: try \"gibbetry-words --help\"\n";
  return 2;
}

}  // namespace

// Each form needs an exact argument count, tested before arguments[0] is read, so an empty list is
// never indexed and falls through to Usage. For example, "list" alone has size 1, matches nothing
// and gives 2.
int RunWordTool(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
    out << kHelp;
    return 0;
  }
  if (arguments.size() == 1 && arguments[0] == "--version") {
    // The version is joined to its neighbours as adjacent string literals, so the macro has to
    // expand to a quoted literal.
    out << "gibbetry-words " GIBBETRY_VERSION "\n";
    return 0;
  }
  // The command's own status is returned unchanged. Options count only when alone: "list --help"
  // has size 2, so "--help" is taken as the name of the file to list.
  if (arguments.size() == 3 && arguments[0] == "make") return MakeWordList(arguments[1], arguments[2], out, err);
  if (arguments.size() == 2 && arguments[0] == "list") return ListWordList(arguments[1], out, err);
  if (arguments.size() == 2 && arguments[0] == "check") return CheckWordList(arguments[1], out, err);
  return Usage(err);
}

}  // namespace gibbetry
