// SPDX-License-Identifier: GPL-2.0-or-later
#include "WordTool.h"

#include <stdexcept>
#include <string_view>

#include "ToolLine.h"
#include "ToolOptions.h"
#include "WordCommands.h"

namespace gibbetry {

namespace {

using Operands = std::vector<std::string>;

// One row of the command table. The length of operands is also the number of files the command
// demands, and OperandProblem checks it before run is called, so run may index files up to that
// length without a check of its own.
struct Command {
  std::string_view name;
  std::vector<std::string_view> operands;
  // The help's lines, each at most 52 characters, to stand in a column beside the usage.
  std::vector<std::string_view> help;
  int (*run)(const Operands& files, std::ostream& out, std::ostream& err);
};

// Dispatch, both help texts and the list of names in error messages all read this table, so a new
// row is enough to add a command. The views in it point at string literals, which outlive every
// use.
const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      {"make",
       {"WORDS.txt", "OUT.WDS"},
       {"make a word list file from a plain text file of one", "word a line. Words are taken as the game takes a",
        "typed word: a-z become A-Z and outer spaces go;", "blank lines are skipped. A word that is too long",
        "for the screen (over 38 characters), that the file", "cannot hold exactly, or that came before is refused",
        "with its line, and then nothing is written.", "WORDS.txt holds at most 16 MiB, in lines that end",
        "in LF or CR LF; OUT.WDS must be a plain file or a", "new name."},
       [](const Operands& files, std::ostream& out, std::ostream& err) {
         return MakeWordList(files[0], files[1], out, err);
       }},
      {"list",
       {"FILE.WDS"},
       {"print the words of a word list file, one a line, as", "the game reads them."},
       [](const Operands& files, std::ostream& out, std::ostream& err) { return ListWordList(files[0], out, err); }},
      {"check",
       {"FILE.WDS"},
       {"report what the game would refuse or lose: a count", "line that is not a number of at least one word or",
        "does not match the lines present, words that are", "empty, too long or would not survive being saved",
        "again, and bytes the line reader never reaches;", "warn about words holding characters other than A-Z,",
        "which can never be guessed."},
       [](const Operands& files, std::ostream& out, std::ostream& err) { return CheckWordList(files[0], out, err); }},
  };
  return commands;
}

// The descriptions start at column 26, the same column HelpColumn pads to; change both together.
constexpr std::string_view kOptionsHelp =
    "  -h, --help              show this help and exit; after a command, that\n"
    "                          command's help.\n"
    "  --version               show the version and exit.\n"
    "  --                      end the options: the files that follow may start\n"
    "                          with -.\n";

constexpr std::string_view kExitStatusHelp =
    "\n"
    "Exit status: 0 done, 1 refused or problems found, 2 a command line not\n"
    "understood.\n";

// Gives the name, then each operand after one space, as in "make WORDS.txt OUT.WDS".
// OperandProblem cuts off the name and that one space to get the operands alone, so the layout
// matters there too.
std::string Synopsis(const Command& command) {
  std::string synopsis(command.name);
  for (std::string_view operand : command.operands) synopsis += " " + std::string(operand);
  return synopsis;
}

// The command's usage, then its help in a column beside it.
std::string HelpColumn(const Command& command) {
  std::string text = "  " + Synopsis(command);
  // Pads the usage to the help column: "  make WORDS.txt OUT.WDS" has 24 characters and gains two
  // spaces. A usage longer than 26 would be cut short here, and one of exactly 26 would touch its
  // help.
  text.resize(26, ' ');
  for (std::string_view line : command.help) text += std::string(line) + "\n" + std::string(26, ' ');
  // The loop indents for a next line even after the last one; this takes that indent off, so the
  // text ends in a newline. It relies on the command having at least one help line, or the usage
  // itself would be removed.
  text.resize(text.size() - 26);
  return text;
}

std::string ToolHelp() {
  std::string text =
      "Usage: gibbetry-words COMMAND FILE...\n"
      "Makes, lists and checks Gibbetry word list files (GIBBETRY.WDS).\n"
      "\n";
  for (const Command& command : Commands()) text += HelpColumn(command);
  return text + std::string(kOptionsHelp) + std::string(kExitStatusHelp);
}

std::string CommandHelp(const Command& command) {
  return "Usage: gibbetry-words " + Synopsis(command) + "\n\n" + HelpColumn(command) + std::string(kOptionsHelp) +
         std::string(kExitStatusHelp);
}

std::string CommandNames() {
  std::string names;
  for (const Command& command : Commands()) names += std::string(command.name) + ", ";
  // Turns "make, list, check, " into "make, list, check", and the next line makes that "make, list
  // or check". The table must hold at least two commands: with one, no ", " would be left to find
  // and replace would throw.
  names.replace(names.size() - 2, 2, "");
  return names.replace(names.rfind(", "), 2, " or ");
}

// What the operands lack or hold too many of, or nothing when they are right.
std::string OperandProblem(const Command& command, const Operands& files) {
  const std::size_t wanted = command.operands.size();
  if (files.empty()) return std::string(command.name) + " needs " + Synopsis(command).substr(command.name.size() + 1);
  if (files.size() < wanted) {
    std::string missing;
    // Operands are told apart by position alone, so the missing ones are the last: make with one
    // file reports that OUT.WDS is missing.
    for (std::size_t at = files.size(); at < wanted; ++at)
      missing += (missing.empty() ? "" : " ") + std::string(command.operands[at]);
    return std::string(command.name) + " needs " + Synopsis(command).substr(command.name.size() + 1) + ": " + missing +
           (wanted - files.size() == 1 ? " is" : " are") + " missing";
  }
  // The first surplus operand is the one quoted: list with a and b complains of "b".
  if (files.size() > wanted)
    return std::string(command.name) + " takes " + std::to_string(wanted) + " file name" + (wanted == 1 ? "" : "s") +
           ", and \"" + files[wanted] + "\" is one more";
  return "";
}

// Every command line error ends here, with status 2. An empty help_command points to the tool's
// own --help, a command's name to that command's.
int Refuse(std::ostream& err, const std::string& problem, std::string_view help_command) {
  WriteToolLine(err, "gibbetry-words: " + problem + " (try \"gibbetry-words " + std::string(help_command) +
                         (help_command.empty() ? "" : " ") + "--help\")");
  return 2;
}

}  // namespace

int RunWordTool(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  ToolOptions tool;
  try {
    // Stopping at the first operand leaves a command's options unread: in "list --help" the --help
    // stays among the operands for the second parse.
    tool = ParseToolOptions(arguments, true);
  } catch (const std::invalid_argument& problem) {
    return Refuse(err, problem.what(), "");
  }
  if ((tool.show_help || tool.show_version) && !tool.operands.empty())
    return Refuse(err,
                  std::string(tool.show_help ? "--help" : "--version") + " stands alone, without \"" +
                      tool.operands[0] + "\" after it",
                  "");
  // Tested before --version, so help wins when both are given.
  if (tool.show_help) {
    out << ToolHelp();
    return 0;
  }
  if (tool.show_version) {
    out << "gibbetry-words " GIBBETRY_VERSION "\n";
    return 0;
  }
  if (tool.operands.empty()) return Refuse(err, "no command given: " + CommandNames(), "");

  const std::string& name = tool.operands[0];
  for (const Command& command : Commands()) {
    if (command.name != name) continue;
    ToolOptions options;
    try {
      // Here options may follow the files, so "list FILE.WDS --help" still shows the help.
      options = ParseToolOptions(Operands(tool.operands.begin() + 1, tool.operands.end()), false);
    } catch (const std::invalid_argument& problem) {
      return Refuse(err, problem.what(), command.name);
    }
    // Must come before the operand check, so that "make --help" works without naming files.
    if (options.show_help) {
      out << CommandHelp(command);
      return 0;
    }
    if (options.show_version) {
      out << "gibbetry-words " GIBBETRY_VERSION "\n";
      return 0;
    }
    const std::string problem = OperandProblem(command, options.operands);
    // An empty text means the count is right; past this point run can index its files.
    if (!problem.empty()) return Refuse(err, problem, command.name);
    return command.run(options.operands, out, err);
  }
  // Reached only when no name matched, since a matching command returns from inside the loop.
  // Names are compared whole and with case, so "Make" ends up here.
  return Refuse(err, "unknown command \"" + name + "\": the commands are " + CommandNames(), "");
}

}  // namespace gibbetry
