// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <utility>

#include "platform/frontends/FrontEndTable.h"

namespace gibbetry {
namespace {

// Feeds argument lists to ParseCommandLine and checks the fields it fills in, or the
// std::invalid_argument it throws; the layout of UsageText is checked as well. The loops over
// FrontEnds() take the names from the table itself, so an entry added there is checked without a
// change here. Each test parses its own lists and shares no state with the others, so they can run
// in any order.
TEST(CommandLine, HeadlessRunTakesEveryOutputOption) {
  const CommandLine line =
      ParseCommandLine({"--video=headless", "--keys=ab{Enter}", "--seed=42", "--dir=/tmp", "--max-seconds=2.5",
                        "--screenshot=s.png", "--text-dump=t.txt", "--sound-log=n.txt", "--printer=p.txt"});
  EXPECT_TRUE(line.Headless());
  EXPECT_EQ(line.keys, "ab{Enter}");
  EXPECT_EQ(line.seed, 42u);
  EXPECT_EQ(line.folder, "/tmp");
  EXPECT_DOUBLE_EQ(line.max_seconds, 2.5);
  EXPECT_EQ(line.screenshot, "s.png");
  EXPECT_EQ(line.text_dump, "t.txt");
  EXPECT_EQ(line.sound_log, "n.txt");
  EXPECT_EQ(line.printer, "p.txt");
}

TEST(CommandLine, WindowOptions) {
  const CommandLine line = ParseCommandLine({"--scale=3", "--fullscreen", "--mute", "--printer=lp"});
  EXPECT_EQ(line.front_end.scale, 3);
  EXPECT_TRUE(line.front_end.fullscreen);
  EXPECT_TRUE(line.front_end.mute);
  EXPECT_EQ(line.printer, "lp");
  // Without --video the field stays empty, which leaves the choice open and does not count as
  // headless. --printer is taken here too: it is not tied to the headless front end.
  EXPECT_EQ(line.video, std::nullopt);
  EXPECT_FALSE(line.Headless());
}

// The refusal of an unknown name must list every name that would have been taken, headless
// included, which has no entry of its own in the loop.
TEST(CommandLine, VideoTakesTheNamesOfTheFrontEndTableAndHeadless) {
  for (const FrontEndEntry& entry : FrontEnds()) {
    const std::string name(entry.name);
    EXPECT_EQ(ParseCommandLine({"--video=" + name}).video, name);
  }
  try {
    // FAIL returns from the test, so the checks in the handler run only when the parse throws.
    ParseCommandLine({"--video=vga"});
    FAIL() << "--video=vga was taken";
  } catch (const std::invalid_argument& failure) {
    const std::string message = failure.what();
    for (const FrontEndEntry& entry : FrontEnds()) EXPECT_NE(message.find(entry.name), std::string::npos) << message;
    EXPECT_NE(message.find("headless"), std::string::npos) << message;
  }
}

TEST(CommandLine, HelpListsTheFrontEndsOfTheTable) {
  const std::string help = UsageText();
  for (const FrontEndEntry& entry : FrontEnds()) {
    std::string line = "\n  " + std::string(entry.name);
    // The line break, two spaces and the name are padded to 23 characters, so summaries line up
    // after 22 columns: "sdl" makes 6 characters and gets 17 spaces. A name of more than 20
    // characters would be cut here, and the search would miss it.
    line.resize(23, ' ');
    EXPECT_NE(help.find(line + std::string(entry.summary) + "\n"), std::string::npos) << entry.name << "\n" << help;
  }
}

// Every option that takes a value takes it after = or as the next argument, and the two forms
// mean the same; the value may begin with a dash or be empty.
TEST(CommandLine, AValueFollowsItsOptionAfterAnEqualsSignOrAsTheNextArgument) {
  struct Case {
    std::string option;
    std::string value;
    // Gives the option's field as text, so that fields of different types can be compared in one
    // loop.
    std::function<std::string(const CommandLine&)> read;
  };
  // An unset option reads as "(none)", which keeps it apart from one set to an empty value, as in
  // the first keys case.
  const auto path = [](const std::optional<std::filesystem::path>& p) { return p ? p->string() : "(none)"; };
  const std::vector<Case> cases = {
      {"video", "headless", [](const CommandLine& l) { return l.video.value_or("(none)"); }},
      {"dir", "-folder with spaces", [](const CommandLine& l) { return l.folder.string(); }},
      {"seed", "42", [](const CommandLine& l) { return std::to_string(l.seed.value_or(0)); }},
      {"printer", "out.txt", [](const CommandLine& l) { return l.printer.value_or("(none)"); }},
      {"keys", "", [](const CommandLine& l) { return l.keys.value_or("(none)"); }},
      {"keys", "--mute{Enter}", [](const CommandLine& l) { return l.keys.value_or("(none)"); }},
      {"keys-file", "k.txt", [&](const CommandLine& l) { return path(l.keys_file); }},
      {"max-seconds", "2.5", [](const CommandLine& l) { return std::to_string(l.max_seconds); }},
      {"screenshot", "s.png", [&](const CommandLine& l) { return path(l.screenshot); }},
      {"text-dump", "t.txt", [&](const CommandLine& l) { return path(l.text_dump); }},
      {"sound-log", "n.txt", [&](const CommandLine& l) { return path(l.sound_log); }},
  };
  for (const Case& c : cases) {
    // The headless-only options need --video=headless before them; --video itself stands alone.
    const std::vector<std::string> before =
        c.option == "video" ? std::vector<std::string>{} : std::vector<std::string>{"--video=headless"};
    const auto parse = [&](std::vector<std::string> rest) {
      rest.insert(rest.begin(), before.begin(), before.end());
      return c.read(ParseCommandLine(rest));
    };
    const std::string joined = parse({"--" + c.option + "=" + c.value});
    EXPECT_EQ(joined, parse({"--" + c.option, c.value})) << c.option;
    // Two forms that were both ignored would still agree, so the value must also differ from what
    // a line without the option gives: for seed, "42" against "0". A new case therefore needs a
    // value other than its option's default.
    EXPECT_NE(joined, parse({})) << c.option << " was not read";
  }
  EXPECT_EQ(ParseCommandLine({"--scale", "3"}).front_end.scale, 3);
}

// Messages are compared whole, so new wording has to be entered here too. An unknown option is
// named without its value, and after a bare -- even --mute counts as a plain argument.
TEST(CommandLine, RefusalsNameTheArgumentAtFault) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--bogus=1"}, "unknown option \"--bogus\" (try --help)"},
      {{"--bogus", "1"}, "unknown option \"--bogus\" (try --help)"},
      {{"-x"}, "unknown option \"-x\" (try --help)"},
      {{"--mute=yes"}, "--mute takes no value (try --help)"},
      {{"--seed=1", "--dir"}, "--dir needs a value (try --help)"},
      {{"play"}, "unknown argument \"play\" (try --help)"},
      {{"--", "--mute"}, "unknown argument \"--mute\" (try --help)"},
      {{"--seed", "x"}, "--seed needs a number, not \"x\""},
      // A number is the whole value: trailing characters are no unit the game knows.
      {{"--seed=12abc"}, "--seed needs a number, not \"12abc\""},
      {{"--video=headless", "--max-seconds=3min"}, "--max-seconds needs a number, not \"3min\""},
      {{"--scale", "2x"}, "--scale needs a number, not \"2x\""},
      // Scripts name the options whole: an abbreviation is an option of its own, unknown.
      {{"--vid=headless"}, "unknown option \"--vid\" (try --help)"},
      {{"--max", "5"}, "unknown option \"--max\" (try --help)"},
      {{"--dir", "/tmp", "--mu"}, "unknown option \"--mu\" (try --help)"},
      {{"--he"}, "unknown option \"--he\" (try --help)"},  // the table's first option, help
      {{"--mute", "play"}, "unknown argument \"play\" (try --help)"},
      // Every headless option needs the headless front end, the bound of its clock too.
      {{"--max-seconds=5"},
       "--keys, --keys-file, --max-seconds, --screenshot, --text-dump and --sound-log need --video=headless"},
  };
  for (const auto& [arguments, message] : cases) {
    try {
      ParseCommandLine(arguments);
      // Unlike FAIL, this does not return, so the remaining cases still run.
      ADD_FAILURE() << testing::PrintToString(arguments) << " was taken";
    } catch (const std::invalid_argument& failure) {
      // The expected message is a std::string, so the texts are compared and not the pointers.
      EXPECT_EQ(failure.what(), message);
    }
  }
}

// A terminal of 80 columns shows the help without wrapping it.
TEST(CommandLine, HelpFitsEightyColumns) {
  // getline drops the line break, so a line may hold exactly 80 characters; each longer one is
  // reported by itself.
  std::istringstream help(UsageText());
  for (std::string line; std::getline(help, line);) EXPECT_LE(line.size(), 80u) << line;
}

// The parameter is one whole command line, so each refused line runs and fails as a test of its
// own.
class BadCommandLines : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(BadCommandLines, AreRefused) { EXPECT_THROW(ParseCommandLine(GetParam()), std::invalid_argument); }

// Some of these are well-formed but out of range, such as --scale=0. --keys=a lacks
// --video=headless, while --keys with --keys-file is refused even with it. An empty value is
// refused for --dir in both forms, though --keys takes one.
INSTANTIATE_TEST_SUITE_P(Arguments, BadCommandLines,
                         testing::Values(std::vector<std::string>{"--video=vga"}, std::vector<std::string>{"--seed=x"},
                                         std::vector<std::string>{"--seed=-1"}, std::vector<std::string>{"--scale=0"},
                                         std::vector<std::string>{"--max-seconds=0"},
                                         std::vector<std::string>{"--bogus=1"}, std::vector<std::string>{"play"},
                                         std::vector<std::string>{"--keys=a"},
                                         std::vector<std::string>{"--video=headless", "--keys=a", "--keys-file=k"},
                                         std::vector<std::string>{"--dir="}, std::vector<std::string>{"--dir"},
                                         std::vector<std::string>{"--dir", ""}, std::vector<std::string>{"--help=1"}));

}  // namespace
}  // namespace gibbetry
