#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include "platform/frontends/FrontEndTable.h"

namespace gibbetry {
namespace {

TEST(CommandLine, HeadlessRunTakesEveryOutputOption) {
  const CommandLine line = ParseCommandLine({"--video=headless", "--keys=ab{Enter}", "--seed=42", "--dir=/tmp",
                                             "--max-seconds=2.5", "--screenshot=s.png", "--text-dump=t.txt",
                                             "--sound-log=n.txt", "--printer=p.txt"});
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
  EXPECT_EQ(line.video, std::nullopt);
  EXPECT_FALSE(line.Headless());
}

TEST(CommandLine, VideoTakesTheNamesOfTheFrontEndTableAndHeadless) {
  for (const FrontEndEntry& entry : FrontEnds()) {
    const std::string name(entry.name);
    EXPECT_EQ(ParseCommandLine({"--video=" + name}).video, name);
  }
  try {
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
    line.resize(23, ' ');
    EXPECT_NE(help.find(line + std::string(entry.summary) + "\n"), std::string::npos) << entry.name << "\n" << help;
  }
}

class BadCommandLines : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(BadCommandLines, AreRefused) { EXPECT_THROW(ParseCommandLine(GetParam()), std::invalid_argument); }

INSTANTIATE_TEST_SUITE_P(
    Arguments, BadCommandLines,
    testing::Values(std::vector<std::string>{"--video=vga"}, std::vector<std::string>{"--seed=x"},
                    std::vector<std::string>{"--seed=-1"}, std::vector<std::string>{"--scale=0"},
                    std::vector<std::string>{"--max-seconds=0"}, std::vector<std::string>{"--bogus=1"},
                    std::vector<std::string>{"play"}, std::vector<std::string>{"--keys=a"},
                    std::vector<std::string>{"--video=headless", "--keys=a", "--keys-file=k"},
                    std::vector<std::string>{"--dir="}));

}  // namespace
}  // namespace gibbetry
