/*
 * Checks two printer sinks against real files and child processes: one appends to a file, the
 * other gathers its text and hands it to a command's standard input at Flush. Failures come back
 * through a helper that writes, flushes and turns a thrown RuntimeError into a value, whose number
 * and detail are then compared. Small shell commands take the spooler's place, so the tests need
 * no printer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestFolder.h"
#include "platform/RuntimeError.h"
#include "platform/printer/FilePrinterSink.h"
#include "platform/printer/SpoolerPrinterSink.h"

namespace gibbetry {
namespace {

using testing_support::TestFolder;

// Covers Write and Flush together, so a test need not know which of them throws. Without a failure
// the result has number 0 and a detail that holds none of the texts the tests look for.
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
  TestFolder folder;
  {
    // The inner scope ends the sink's life before the check, so its destructor is covered too.
    FilePrinterSink unused(folder / "printout.txt");
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "printout.txt")) << "nothing printed, nothing made";
  folder.Write("printout.txt", "EARLIER\r\n");
  FilePrinterSink sink(folder / "printout.txt");
  sink.Write("WORD  ");
  sink.Write("\r\n");
  sink.Flush();
  EXPECT_EQ(folder.Read("printout.txt"), "EARLIER\r\nWORD  \r\n");
}

TEST(FilePrinterSinkTest, AFileThatCannotBeOpenedIsADeviceFault) {
  TestFolder folder;
  FilePrinterSink sink(folder / "no-such-folder" / "printout.txt");
  const RuntimeError failure = FailureOf(sink, "WORD");
  EXPECT_EQ(failure.Number(), error::kDeviceFault);
  EXPECT_NE(failure.Detail().find("no-such-folder"), std::string::npos) << failure.Detail();
}

// A stand-in for lp that keeps what it is given on its standard input.
std::vector<std::string> CopyInputTo(const std::filesystem::path& file) {
  return {"/bin/sh", "-c", "cat > '" + file.string() + "'; echo 'request id is fake-1'"};
}

TEST(SpoolerPrinterSinkTest, SendsTheCollectedPrintoutAtFlushOnly) {
  TestFolder folder;
  SpoolerPrinterSink sink(CopyInputTo(folder / "spooled"));
  sink.Write("ONE\r\n");
  sink.Write("TWO\r\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "spooled"));
  sink.Flush();
  EXPECT_EQ(folder.Read("spooled"), "ONE\r\nTWO\r\n");
  // The first copy has to go, because the shell's redirection would create the file again even
  // from empty input, and that is how a second run would show.
  std::filesystem::remove(folder / "spooled");
  sink.Flush();
  EXPECT_FALSE(std::filesystem::exists(folder / "spooled")) << "an empty printout is not sent";
}

TEST(SpoolerPrinterSinkTest, ACommandThatFailsIsADeviceFaultWithWhatItSaid) {
  // The message goes to standard error and the status is 3; the detail must carry both.
  SpoolerPrinterSink sink({"/bin/sh", "-c", "echo 'lp: no default destination' >&2; exit 3"});
  const RuntimeError failure = FailureOf(sink, "WORD\r\n");
  EXPECT_EQ(failure.Number(), error::kDeviceFault);
  EXPECT_NE(failure.Detail().find("status 3: lp: no default destination"), std::string::npos) << failure.Detail();
}

TEST(SpoolerPrinterSinkTest, ACommandThatCannotBeStartedIsADeviceFault) {
  SpoolerPrinterSink sink({"gibbetry-no-such-spooler"});
  const RuntimeError failure = FailureOf(sink, "WORD\r\n");
  EXPECT_EQ(failure.Number(), error::kDeviceFault);
  EXPECT_NE(failure.Detail().find("gibbetry-no-such-spooler"), std::string::npos) << failure.Detail();
}

TEST(SpoolerPrinterSinkTest, ACommandThatReadsNothingDoesNotHarmTheGame) {
  SpoolerPrinterSink sink({"true"});
  // This is 1 MiB, more than a pipe usually holds, for a command that exits without reading it.
  sink.Write(std::string(1 << 20, 'x'));
  EXPECT_NO_THROW(sink.Flush());
}

}  // namespace
}  // namespace gibbetry
