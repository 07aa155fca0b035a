// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFiles.h"
#include "HeadlessGame.h"
#include "TestFolder.h"
#include "game/RunGame.h"
#include "platform/RuntimeError.h"
#include "platform/frontends/headless/HeadlessFrontEnd.h"
#include "platform/frontends/headless/HeadlessRun.h"
#include "platform/frontends/headless/KeyScript.h"
#include "platform/machine/Machine.h"
#include "platform/machine/ProgramRunner.h"
#include "platform/printer/FilePrinterSink.h"
#include "platform/printer/PagePrinterSink.h"
#include "platform/printer/SpoolerPrinterSink.h"

namespace gibbetry {
namespace {

using testing_support::TestFolder;

// Gives back the first error that writing or flushing raises, since a sink may notice a fault at
// either step. When neither throws, the result has number 0, so the caller's check of the number
// fails with a readable value instead of an exception.
RuntimeError FailureOf(PrinterSink& sink, std::string_view bytes) {
  try {
    sink.Write(bytes);
    sink.Flush();
  } catch (const RuntimeError& failure) {
    return failure;
  }
  return RuntimeError(0, "no error");
}

TEST(FilePrinterSinkTest, AppendsEveryPrintoutToTheFileAndLeavesItAloneOtherwise) {
  // Making and destroying a sink without a write must leave no file behind, so the file can only
  // be opened once there is something to print.
  TestFolder folder;
  { FilePrinterSink unused(folder / "printout.txt"); }
  EXPECT_FALSE(std::filesystem::exists(folder / "printout.txt")) << "nothing printed, nothing made";
  // Text that is already in the file before the sink exists must survive, followed by both writes
  // in order, with trailing blanks and line ends unchanged.
  folder.Write("printout.txt", "EARLIER\r\n");
  FilePrinterSink sink(folder / "printout.txt");
  sink.Write("WORD  ");
  sink.Write("\r\n");
  sink.Flush();
  EXPECT_EQ(folder.Read("printout.txt"), "EARLIER\r\nWORD  \r\n");
}

TEST(FilePrinterSinkTest, AFileThatCannotBeOpenedIsADeviceFault) {
  TestFolder folder;
  // The constructor stands outside FailureOf, so it must not throw for a missing folder; the fault
  // is expected from the write or the flush.
  FilePrinterSink sink(folder / "no-such-folder" / "printout.txt");
  const RuntimeError failure = FailureOf(sink, "WORD");
  EXPECT_EQ(failure.Number(), error::kDeviceFault);
  EXPECT_NE(failure.Detail().find("no-such-folder"), std::string::npos) << failure.Detail();
}

// A stand-in for lp that keeps what it is given on its standard input.
std::vector<std::string> CopyInputTo(const std::filesystem::path& file) {
  // The shell creates the file as soon as the command runs, even for empty input, so the file's
  // absence shows that no command was started. The echoed line goes to the command's own output,
  // not into the file.
  return {"/bin/sh", "-c", "cat > '" + file.string() + "'; echo 'request id is fake-1'"};
}

// The page offers the printout as a UTF-8 text file: control bytes stay themselves, every
// other byte becomes the character code page 437 prints for it.
TEST(PagePrinterSinkTest, HandsThePageEachPrintoutAsTheCharactersPrinted) {
  // The second case gives its length, 4, because the zero byte would otherwise end the string
  // after "A". The last case turns four bytes into four characters that take more than one byte
  // each in UTF-8.
  const struct {
    std::string bytes;
    std::string text;
  } cases[] = {
      {"WORDS\r\n\f", "WORDS\r\n\f"},
      {std::string("A\0B\x7F", 4), std::string("A\0B\x7F", 4)},
      {"\x80\x9C\xB3\xE1", "Ç£│ß"},
  };
  // Static, so that the callback can reach it without a capture; it therefore has to be emptied
  // before each case.
  static std::vector<std::string> handed;
  for (const auto& c : cases) {
    handed.clear();
    PagePrinterSink sink([](std::string_view text) { handed.emplace_back(text); });
    sink.Write(c.bytes);
    // There is no flush before this check: one write must lead to exactly one call with the whole
    // text.
    EXPECT_EQ(handed, std::vector<std::string>{c.text});
  }
}

TEST(SpoolerPrinterSinkTest, SendsTheCollectedPrintoutAtFlushOnly) {
  TestFolder folder;
  SpoolerPrinterSink sink(CopyInputTo(folder / "spooled"));
  sink.Write("ONE\r\n");
  sink.Write("TWO\r\n");
  // Both writes are only collected so far. The flush then has to wait for the command to end, as
  // the file is read straight after it.
  EXPECT_FALSE(std::filesystem::exists(folder / "spooled"));
  sink.Flush();
  EXPECT_EQ(folder.Read("spooled"), "ONE\r\nTWO\r\n");
  // Removing the first copy lets the second flush be judged by whether the file comes back. It
  // also shows that a flush empties the collected text, or the old lines would be sent again.
  std::filesystem::remove(folder / "spooled");
  sink.Flush();
  EXPECT_FALSE(std::filesystem::exists(folder / "spooled")) << "an empty printout is not sent";
}

TEST(SpoolerPrinterSinkTest, ACommandThatFailsIsADeviceFaultWithWhatItSaid) {
  // The message goes to the error output and the command ends with 3; the error's detail must hold
  // both, as "status 3: " followed by the message.
  SpoolerPrinterSink sink({"/bin/sh", "-c", "echo 'lp: no default destination' >&2; exit 3"});
  const RuntimeError failure = FailureOf(sink, "WORD\r\n");
  EXPECT_EQ(failure.Number(), error::kDeviceFault);
  EXPECT_NE(failure.Detail().find("status 3: lp: no default destination"), std::string::npos) << failure.Detail();
}

TEST(SpoolerPrinterSinkTest, ACommandThatCannotBeStartedIsADeviceFault) {
  // No command runs here, so there is no exit status to report, and the detail has to name the
  // command itself.
  SpoolerPrinterSink sink({"gibbetry-no-such-spooler"});
  const RuntimeError failure = FailureOf(sink, "WORD\r\n");
  EXPECT_EQ(failure.Number(), error::kDeviceFault);
  EXPECT_NE(failure.Detail().find("gibbetry-no-such-spooler"), std::string::npos) << failure.Detail();
}

TEST(SpoolerPrinterSinkTest, ACommandThatReadsNothingDoesNotHarmTheGame) {
  SpoolerPrinterSink sink({"true"});
  // One mebibyte is more than a pipe normally holds, so the text cannot simply sit in the buffer
  // of a command that ends without reading it. Writing to a pipe with no reader raises SIGPIPE,
  // which by default ends the process. As the command itself returns 0, the flush must not throw
  // either.
  sink.Write(std::string(1 << 20, 'x'));
  EXPECT_NO_THROW(sink.Flush());
}

// Page Up in programmer mode prints the list to a spooler: the printout is handed over before
// the screen says "done!", so a spooler that fails ends the game on the error screen without it.
TEST(SpoolerPrinterSinkTest, TheGameHandsThePrintoutOverBeforeItSaysDone) {
  struct Case {
    const char* what;
    bool spooler_fails;
  };
  for (const Case& c : {Case{"a spooler that takes it", false}, Case{"a spooler that fails", true}}) {
    TestFolder folder;
    testing_support::WriteWordList(folder, {"ANT", "BEE"});
    // The spooler is declared before the machine, which gets only a pointer to it, and so outlives
    // it.
    SpoolerPrinterSink spooler(
        c.spooler_fails ? std::vector<std::string>{"/bin/sh", "-c", "echo 'lp: no default destination' >&2; exit 1"}
                        : CopyInputTo(folder / "spooled"));
    HeadlessFrontEnd front_end(KeyScriptReader(testing_support::kIntoProgrammerMode + "{PgUp}x{stop}"),
                               kDefaultMaxSeconds, nullptr);
    Machine machine(front_end, MachineSettings{folder.Path(), 7, {}, &spooler});
    ::testing::internal::CaptureStderr();
    // Standard error is captured around the run because the error's full text is expected there,
    // while the screen shows only its number.
    const int status = RunProgram(machine, front_end,
                                  [](ConsoleServices& console, DeviceServices& devices) { RunGame(console, devices); });
    const std::string errors = ::testing::internal::GetCapturedStderr();
    const std::string screen = machine.Text().DumpUtf8();
    EXPECT_NE(screen.find("Printing..."), std::string::npos) << c.what << "\n" << screen;
    // "Printing..." appears in both cases, as it is written before the printout is handed over.
    // Only "done!" and the exit status tell the two apart.
    if (c.spooler_fails) {
      EXPECT_EQ(status, 1) << c.what;
      EXPECT_EQ(screen.find("done!"), std::string::npos) << c.what << "\n" << screen;
      EXPECT_NE(screen.find("ERROR NUMBER: 25"), std::string::npos) << c.what << "\n" << screen;
      EXPECT_NE(
          errors.find("error 25 (Device fault): the printout could not be sent to the spooler: /bin/sh failed with "
                      "status 1: lp: no default destination\n"),
          std::string::npos)
          << errors;
    } else {
      EXPECT_EQ(status, 0) << c.what;
      EXPECT_NE(screen.find("Printing...done!"), std::string::npos) << c.what << "\n" << screen;
      // Each word is filled up to a zone of 14 columns: three letters and 11 blanks, twice, then
      // the line end.
      EXPECT_EQ(folder.Read("spooled"), "ANT           BEE           \r\n");
    }
  }
}

}  // namespace
}  // namespace gibbetry
