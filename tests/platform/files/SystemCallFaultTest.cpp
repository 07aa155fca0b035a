// SPDX-License-Identifier: GPL-2.0-or-later
// Faults that only a stand-in for a system call can make on demand (see SystemCallSeams.h).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>

#include "SystemCallSeams.h"
#include "TestFolder.h"
#include "app/LaunchFiles.h"
#include "platform/RuntimeError.h"
#include "platform/files/FileChannels.h"
#include "platform/printer/FilePrinterSink.h"

namespace gibbetry {
namespace {

using testing_support::TestFolder;

struct EmptyWriteCase {
  const char* writer;
  std::function<void(const TestFolder&)> write;
};

// A write that takes nothing ends the writing with the reason a full disk gives, never in an
// endless loop; a game file being replaced keeps its old content.
TEST(SystemCallFaultTest, AWriteThatTakesNothingFailsAsOnAFullDisk) {
  const EmptyWriteCase cases[] = {
      {"a game file",
       [](const TestFolder& folder) {
         FileChannels files(folder.Path());
         files.Open("GIBBETRY.HI", 1, FileMode::kOutput);
         files.WriteLine(1, "NEW");
         files.CloseAll();
       }},
      {"a headless run's result file",
       [](const TestFolder& folder) { WriteResultFile(folder / "screen.txt", "SCREEN", false); }},
      {"the printer's file", [](const TestFolder& folder) { FilePrinterSink(folder / "printout.txt").Write("WORDS"); }},
  };
  for (const EmptyWriteCase& c : cases) {
    TestFolder folder;
    folder.Write("GIBBETRY.HI", "OLD\r\n");
    std::string failure = "none";
    try {
      const testing_support::EmptyWrites empty;
      c.write(folder);
    } catch (const std::exception& thrown) {
      failure = thrown.what();
    }
    EXPECT_NE(failure.find("No space left on device"), std::string::npos) << c.writer << ": " << failure;
    EXPECT_EQ(folder.Read("GIBBETRY.HI"), "OLD\r\n") << c.writer;
  }
}

// The cleanup of abandoned temporaries removes a temporary only while its name still stands for
// the file whose lock it took: a file that another writer puts in that place in the meantime
// stays.
TEST(SystemCallFaultTest, AFilePutInAnAbandonedTemporarysPlaceIsNotRemoved) {
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
  TestFolder folder;
  const std::string abandoned = ".GIBBETRY.HI." + std::to_string(gone) + ".aaaaaa";
  folder.Write(abandoned, "ABANDONED");
  folder.Write("incoming", "ANOTHER WRITER'S");
  testing_support::AfterNextExclusiveLock(
      [&] { ASSERT_EQ(std::rename((folder / "incoming").c_str(), (folder / abandoned).c_str()), 0); });

  FileChannels files(folder.Path());
  files.Open("GIBBETRY.HI", 1, FileMode::kOutput);
  files.AbandonAll();
  EXPECT_FALSE(folder.Exists("incoming")) << "the file was not put in place at the lock";
  EXPECT_EQ(folder.Read(abandoned), "ANOTHER WRITER'S");
}

}  // namespace
}  // namespace gibbetry
