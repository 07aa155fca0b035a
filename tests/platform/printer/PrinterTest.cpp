// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/RuntimeError.h"
#include "platform/printer/Printer.h"

namespace gibbetry {
namespace {

class PaperSink final : public PrinterSink {
 public:
  void Write(std::string_view bytes) override { paper.append(bytes); }
  std::string paper;
};

std::string Spaces(std::size_t count) { return std::string(count, ' '); }

// Prints the words each followed by a zone advance, then ends the line, as the word list's
// printout does.
std::string PrintoutOf(const std::vector<std::string>& words) {
  PaperSink sink;
  Printer printer(&sink);
  for (const std::string& word : words) printer.Print(word, LineEnding::kNextZone);
  printer.Print("", LineEnding::kLineEnd);
  return sink.paper;
}

struct PrintoutCase {
  const char* name;
  std::vector<std::string> words;
  std::string paper;
};

class PrintoutTest : public testing::TestWithParam<PrintoutCase> {};

TEST_P(PrintoutTest, PlacesWordsInZonesWithCrLf) { EXPECT_EQ(PrintoutOf(GetParam().words), GetParam().paper); }

INSTANTIATE_TEST_SUITE_P(
    Words, PrintoutTest,
    testing::Values(PrintoutCase{"Empty", {}, "\r\n"},
                    // Five zones at columns 1, 15, 29, 43 and 57: the advance after the fifth finds no whole
                    // zone at column 71 and ends the line.
                    PrintoutCase{"SixShortWords",
                                 {"ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX"},
                                 "ONE" + Spaces(11) + "TWO" + Spaces(11) + "THREE" + Spaces(9) + "FOUR" + Spaces(10) +
                                     "FIVE\r\n" + "SIX" + Spaces(11) + "\r\n"},
                    // A word filling its zone exactly is followed by a whole empty zone.
                    PrintoutCase{"FourteenLetters",
                                 {"ABCDEFGHIJKLMN", "X"},
                                 "ABCDEFGHIJKLMN" + Spaces(14) + "X" + Spaces(13) + "\r\n"},
                    PrintoutCase{"ThirteenLetters", {"ABCDEFGHIJKLM", "X"}, "ABCDEFGHIJKLM X" + Spaces(13) + "\r\n"},
                    // A word that would cross the line's end starts the next line.
                    PrintoutCase{"WordCrossingTheEnd",
                                 {"A", "B", "C", "D", std::string(25, 'W')},
                                 "A" + Spaces(13) + "B" + Spaces(13) + "C" + Spaces(13) + "D" + Spaces(13) + "\r\n" +
                                     std::string(25, 'W') + Spaces(3) + "\r\n"}),
    [](const testing::TestParamInfo<PrintoutCase>& param_info) { return param_info.param.name; });

TEST(PrinterTest, AnItemLongerThanTheLineWrapsAfterColumn80) {
  PaperSink sink;
  Printer printer(&sink);
  printer.Print(std::string(85, 'L'), LineEnding::kLineEnd);
  printer.Print(std::string(80, 'F'), LineEnding::kLineEnd);
  printer.Print("NEXT", LineEnding::kNone);
  EXPECT_EQ(sink.paper, std::string(80, 'L') + "\r\nLLLLL\r\n" + std::string(80, 'F') + "\r\nNEXT")
      << "a full line is ended once, not twice";
}

TEST(PrinterTest, NumbersPrintWithASignPlaceAndATrailingSpace) {
  PaperSink sink;
  Printer printer(&sink);
  printer.PrintNumber(7, LineEnding::kNextZone);
  printer.PrintNumber(-120, LineEnding::kLineEnd);
  EXPECT_EQ(sink.paper, " 7 " + Spaces(11) + "-120 \r\n");
}

TEST(PrinterTest, WithoutAPrinterPrintingIsADeviceFaultAndFlushingIsHarmless) {
  Printer printer(nullptr);
  try {
    printer.Print("WORD", LineEnding::kNextZone);
    FAIL() << "printed to no printer";
  } catch (const RuntimeError& failure) {
    EXPECT_EQ(failure.Number(), error::kDeviceFault);
    EXPECT_NE(failure.Detail().find("no printer"), std::string::npos) << failure.Detail();
  }
  EXPECT_THROW(printer.PrintNumber(1, LineEnding::kLineEnd), RuntimeError);
  EXPECT_NO_THROW(printer.Flush());
}

}  // namespace
}  // namespace gibbetry
