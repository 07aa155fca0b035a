// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "TestFolder.h"
#include "platform/RuntimeError.h"
#include "platform/files/FileChannels.h"
#include "platform/files/InputFile.h"

namespace gibbetry {
namespace {

using testing_support::TestFolder;
using namespace std::string_literals;

// Checks how FileChannels and ReadWholeFile refuse a request they cannot meet: missing files, bad
// names and channels, wrong modes, things that are not plain files, and files too large. The tests
// set up a real folder, pass the failing call as a lambda to FailureOf or ErrorOf, and compare the
// error number, in places also the file name and detail text. Calls that must succeed stand
// outside those helpers, so that an unexpected error fails the test. Several tests then look at
// the channels or the folder again to show that the refused call changed nothing.
class FileErrorsTest : public testing::Test {
 protected:
  // Turns the raised error into a value, so that one failure can be checked for number, file name
  // and detail. Number 0 stands for no error, which makes a call that wrongly succeeds fail the
  // comparison. Only RuntimeError is caught; any other exception goes on to the test framework.
  RuntimeError FailureOf(const std::function<void()>& operation) {
    try {
      operation();
    } catch (const RuntimeError& failure) {
      return failure;
    }
    return RuntimeError(0, "no error");
  }
  int ErrorOf(const std::function<void()>& operation) { return FailureOf(operation).Number(); }

  // Must be declared before files, which is built from its path. Members are destroyed in reverse
  // order, so the channels go before the folder does.
  TestFolder folder;
  FileChannels files{folder.Path()};
};

TEST_F(FileErrorsTest, AMissingFileIsFileNotFoundNamingTheFileAndTheFolder) {
  const RuntimeError failure = FailureOf([&] { files.Open("GIBBETRY.WDS", 1, FileMode::kInput); });
  EXPECT_EQ(failure.Number(), error::kFileNotFound);
  EXPECT_EQ(failure.FileName(), "GIBBETRY.WDS");
  // The detail names the folder with its symbolic links resolved, so the expected text has to be
  // made canonical as well.
  EXPECT_EQ(failure.Detail(), "GIBBETRY.WDS was not found in " + std::filesystem::canonical(folder.Path()).string());
  // A failed open leaves its channel free.
  EXPECT_FALSE(files.AnyOpen());
}

// Not "File not found": the game's error trap answers that by writing a new high-score file,
// which a folder that has gone cannot take.
TEST_F(FileErrorsTest, AMissingFolderIsPathNotFoundForReadingAndWriting) {
  // Building the channels on a missing folder raises nothing; the error comes with the first open.
  FileChannels nowhere(folder / "gone");
  EXPECT_EQ(ErrorOf([&] { nowhere.Open("GIBBETRY.HI", 1, FileMode::kInput); }), error::kPathNotFound);
  EXPECT_EQ(ErrorOf([&] { nowhere.Open("GIBBETRY.HI", 1, FileMode::kOutput); }), error::kPathNotFound);
}

TEST_F(FileErrorsTest, ChannelsOutsideOneTo255AreBadFileNumbers) {
  folder.Write("A.TXT", "");
  // The values just outside both ends of the range, 0 and 256, and a negative one. The file
  // exists, so only the channel can be at fault.
  for (const int channel : {0, -1, 256}) {
    SCOPED_TRACE(channel);
    EXPECT_EQ(ErrorOf([&] { files.Open("A.TXT", channel, FileMode::kInput); }), error::kBadFileNameOrNumber);
  }
  files.Open("A.TXT", 255, FileMode::kInput);
  // Channel 7 is within the range but was not opened, and it gives the same error as a number out
  // of range.
  EXPECT_EQ(ErrorOf([&] { files.ReadLine(7); }), error::kBadFileNameOrNumber) << "a channel not open";
  EXPECT_EQ(ErrorOf([&] { files.WriteLine(7, "x"); }), error::kBadFileNameOrNumber);
}

TEST_F(FileErrorsTest, AChannelInUseIsFileAlreadyOpenAndStaysAsItWas) {
  folder.Write("A.TXT", "FROM A\r\n");
  folder.Write("B.TXT", "FROM B\r\n");
  files.Open("A.TXT", 1, FileMode::kInput);
  const RuntimeError failure = FailureOf([&] { files.Open("B.TXT", 1, FileMode::kInput); });
  EXPECT_EQ(failure.Number(), error::kFileAlreadyOpen);
  // The error names the file that was asked for, not the one that holds the channel.
  EXPECT_EQ(failure.FileName(), "B.TXT");
  EXPECT_EQ(files.ReadLine(1), "FROM A");
}

TEST_F(FileErrorsTest, AFileBeingWrittenCannotBeOpenedOnASecondChannel) {
  folder.Write("A.TXT", "OLD\r\n");
  files.Open("A.TXT", 1, FileMode::kOutput);
  EXPECT_EQ(ErrorOf([&] { files.Open("A.TXT", 2, FileMode::kOutput); }), error::kFileAlreadyOpen);
  EXPECT_EQ(ErrorOf([&] { files.Open("A.TXT", 2, FileMode::kInput); }), error::kFileAlreadyOpen);
  // Lets go of the output on channel 1 without saving it. While that output is open, the input
  // opens below would fail as the one above did.
  files.AbandonAll();
  files.Open("A.TXT", 1, FileMode::kInput);
  files.Open("A.TXT", 2, FileMode::kInput);  // reading twice is harmless
}

TEST_F(FileErrorsTest, ReadingOutputAndWritingInputAreBadFileModes) {
  folder.Write("IN.TXT", "LINE\r\n");
  files.Open("IN.TXT", 1, FileMode::kInput);
  files.Open("OUT.TXT", 2, FileMode::kOutput);
  EXPECT_EQ(ErrorOf([&] { files.WriteLine(1, "x"); }), error::kBadFileMode);
  // WriteLine has a separate overload for numbers, which must check the mode too.
  EXPECT_EQ(ErrorOf([&] { files.WriteLine(1, std::int16_t{1}); }), error::kBadFileMode);
  EXPECT_EQ(ErrorOf([&] { files.ReadLine(2); }), error::kBadFileMode);
  EXPECT_EQ(ErrorOf([&] { files.ReadTextField(2); }), error::kBadFileMode);
  EXPECT_EQ(ErrorOf([&] { files.ReadNumberField(2); }), error::kBadFileMode);
  EXPECT_EQ(ErrorOf([&] { files.AtEndOfFile(2); }), error::kBadFileMode);
  // The request gives only a channel number, so the file name in the error has to come from the
  // open channel.
  EXPECT_EQ(FailureOf([&] { files.ReadLine(2); }).FileName(), "OUT.TXT");
  EXPECT_EQ(files.ReadLine(1), "LINE") << "the failed write took nothing away";
}

TEST_F(FileErrorsTest, NamesThatAreNotPlainFileNamesAreBadFileNames) {
  // The s suffix keeps the whole of "A\0B", its zero byte included; as a plain C string it would
  // end at "A", which is a good name. ".GIBBETRY.HI.lock" is the name of the lock file that
  // belongs to GIBBETRY.HI, so it may not be opened as data.
  for (const std::string& name :
       {""s, "a/b"s, "../GIBBETRY.HI"s, "."s, ".."s, ".GIBBETRY.HI.lock"s, "a\\b"s, "A\0B"s}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ErrorOf([&] { files.Open(name, 1, FileMode::kOutput); }), error::kBadFileName);
    EXPECT_EQ(ErrorOf([&] { files.Open(name, 1, FileMode::kInput); }), error::kBadFileName);
    // The callback returns false so that the call would give up rather than wait for a lock.
    EXPECT_EQ(ErrorOf([&] { files.Lock(name, [] { return false; }); }), error::kBadFileName);
  }
  // No refused name may leave a file behind, not even a lock file.
  EXPECT_EQ(folder.Names(), std::set<std::string>{});
}

TEST_F(FileErrorsTest, AFolderOrAPipeInPlaceOfTheFileIsABadFileName) {
  std::filesystem::create_directory(folder / "GIBBETRY.WDS");
  // Opening a pipe for reading normally waits until a writer comes. None ever does here, so a
  // plain blocking open would hang the test.
  ASSERT_EQ(::mkfifo((folder / "PIPE").c_str(), 0600), 0);
  EXPECT_EQ(ErrorOf([&] { files.Open("GIBBETRY.WDS", 1, FileMode::kInput); }), error::kBadFileName);
  EXPECT_EQ(ErrorOf([&] { files.Open("PIPE", 1, FileMode::kInput); }), error::kBadFileName) << "and no hang";
}

// Only a plain file, a link to one, or a new name is ever replaced: anything else stays as it
// was, with nothing left beside it.
TEST_F(FileErrorsTest, OutputInPlaceOfAnythingButAPlainFileIsABadFileName) {
  std::filesystem::create_directory(folder / "FOLDER");
  ASSERT_EQ(::mkfifo((folder / "PIPE").c_str(), 0600), 0);
  // A relative target is looked up from the folder that holds the link, so this one leads to the
  // PIPE made above.
  std::filesystem::create_symlink("PIPE", folder / "TO-PIPE");
  std::filesystem::create_symlink("FOLDER", folder / "TO-FOLDER");
  std::filesystem::create_symlink("/dev/full", folder / "TO-DEVICE");
  std::filesystem::create_symlink("NOTHING", folder / "DANGLING");
  // A link to itself can never be resolved, which is a different failure from a link whose target
  // is missing.
  std::filesystem::create_symlink("LOOP", folder / "LOOP");
  const struct {
    const char* name;
    std::string detail;
  } cases[] = {
      {"FOLDER", "FOLDER is a folder, not a file in "},
      {"PIPE", "PIPE is not a plain file in "},
      {"TO-PIPE", "TO-PIPE is a symbolic link to something not a plain file in "},
      {"TO-FOLDER", "TO-FOLDER is a symbolic link to something not a plain file in "},
      {"TO-DEVICE", "TO-DEVICE is a symbolic link to something not a plain file in "},
      {"DANGLING", "DANGLING is a symbolic link to a missing file in "},
      {"LOOP", "LOOP is a symbolic link that cannot be followed in "},
  };
  // Taken after the setup and before the first open, so that a temporary left by any of the
  // refused opens shows up as an extra name.
  const std::set<std::string> names = folder.Names();
  for (const auto& c : cases) {
    const RuntimeError failure = FailureOf([&] { files.Open(c.name, 1, FileMode::kOutput); });
    EXPECT_EQ(failure.Number(), error::kBadFileName) << c.name;
    EXPECT_TRUE(failure.Detail().starts_with(c.detail + folder.Path().string())) << failure.Detail();
  }
  EXPECT_EQ(folder.Names(), names);
  // symlink_status looks at the entry itself and does not follow it, so a link replaced by a plain
  // file would be noticed.
  EXPECT_TRUE(std::filesystem::is_fifo(std::filesystem::symlink_status(folder / "PIPE")));
  EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(folder / "TO-DEVICE")));
}

TEST_F(FileErrorsTest, AnInputFileOver16MiBIsRefused) {
  folder.Write("HUGE.WDS", "");
  // Growing the file by its size alone avoids writing the data. The limit is 16 << 20 = 16777216
  // bytes: one byte more is refused, and the exact size opens below.
  std::filesystem::resize_file(folder / "HUGE.WDS", (std::uintmax_t{16} << 20) + 1);
  EXPECT_EQ(ErrorOf([&] { files.Open("HUGE.WDS", 1, FileMode::kInput); }), error::kDeviceIoError);
  std::filesystem::resize_file(folder / "HUGE.WDS", std::uintmax_t{16} << 20);
  files.Open("HUGE.WDS", 1, FileMode::kInput);
}

TEST_F(FileErrorsTest, AnUnreadableFileIsPermissionDenied) {
  // Permission bits do not stop the superuser from reading, so the open below would succeed.
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser may read every file";
  folder.Write("GIBBETRY.WDS", "SECRET\r\n");
  std::filesystem::permissions(folder / "GIBBETRY.WDS", std::filesystem::perms::none);
  EXPECT_EQ(ErrorOf([&] { files.Open("GIBBETRY.WDS", 1, FileMode::kInput); }), error::kPermissionDenied);
}

// A file named on a command line: read whole when it is a plain file or a stream that ends,
// refused with the path and the reason otherwise.
TEST_F(FileErrorsTest, AFileNamedOnTheCommandLineIsReadWholeWithinTheBound) {
  folder.Write("KEYS.TXT", "abc{Enter}\r\n");
  EXPECT_EQ(ReadWholeFile(folder / "KEYS.TXT"), "abc{Enter}\r\n");
  EXPECT_EQ(ReadWholeFile("/dev/null"), "");
  folder.Write("HUGE.TXT", "");
  std::filesystem::resize_file(folder / "HUGE.TXT", (std::uintmax_t{16} << 20) + 1);
  std::filesystem::create_directory(folder / "FOLDER");
  const std::string path = folder.Path().string();
  // Here the details begin with the path as it was given, where a channel's error uses the bare
  // file name. /dev/zero never ends and has no useful size, so the bound must hold for the bytes
  // actually read. The name of 300 letters is longer than the 255 bytes Linux file systems
  // commonly allow, and its detail ends with the system's own message.
  const struct {
    std::string path;
    int number;
    std::string detail;
  } cases[] = {
      {path + "/NONE.TXT", error::kFileNotFound, path + "/NONE.TXT was not found"},
      {path + "/FOLDER", error::kBadFileName, path + "/FOLDER is a folder, not a file"},
      {path + "/HUGE.TXT", error::kDeviceIoError, path + "/HUGE.TXT is too large to read: it holds more than 16 MiB"},
      {"/dev/zero", error::kDeviceIoError, "/dev/zero is too large to read: it holds more than 16 MiB"},
      {path + "/" + std::string(300, 'N'), error::kBadFileName,
       path + "/" + std::string(300, 'N') + " cannot be opened for reading: File name too long"},
  };
  for (const auto& c : cases) {
    const RuntimeError failure = FailureOf([&] { ReadWholeFile(c.path); });
    EXPECT_EQ(failure.Number(), c.number) << c.detail;
    EXPECT_EQ(failure.Detail(), c.detail);
  }
}

}  // namespace
}  // namespace gibbetry
