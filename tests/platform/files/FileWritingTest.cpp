// SPDX-License-Identifier: GPL-2.0-or-later
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "TestFolder.h"
#include "platform/RuntimeError.h"
#include "platform/files/FileChannels.h"

namespace gibbetry {
namespace {

using testing_support::TestFolder;
using namespace std::string_literals;

constexpr std::filesystem::perms kPermissionBits = std::filesystem::perms::mask;

std::filesystem::perms PermissionsOf(const std::filesystem::path& path) {
  return std::filesystem::symlink_status(path).permissions() & kPermissionBits;
}

class FileWritingTest : public testing::Test {
 protected:
  TestFolder folder;
  FileChannels files{folder.Path()};
};

TEST_F(FileWritingTest, LinesAreWrittenByteForByteWithCrLf) {
  files.Open("OUT.TXT", 2, FileMode::kOutput);
  files.WriteLine(2, std::int16_t{0});
  files.WriteLine(2, std::int16_t{-5});
  files.WriteLine(2, std::int16_t{32767});
  files.WriteLine(2, std::int16_t{-32768});
  files.WriteLine(2, "");
  files.WriteLine(2, "\0\r\x1A\xFF\n"s);
  files.CloseAll();
  EXPECT_EQ(folder.Read("OUT.TXT"), " 0 \r\n-5 \r\n 32767 \r\n-32768 \r\n\r\n\0\r\x1A\xFF\n\r\n"s);
}

TEST_F(FileWritingTest, TheOldFileStaysUntilCloseThenIsReplacedWholeWithNothingLeftBeside) {
  folder.Write("GIBBETRY.HI", "OLD CONTENT THAT IS LONGER\r\n");
  files.Open("GIBBETRY.HI", 2, FileMode::kOutput);
  files.WriteLine(2, "NEW");
  EXPECT_EQ(folder.Read("GIBBETRY.HI"), "OLD CONTENT THAT IS LONGER\r\n");
  EXPECT_TRUE(files.AnyOpen());
  files.CloseAll();
  EXPECT_FALSE(files.AnyOpen());
  EXPECT_EQ(folder.Read("GIBBETRY.HI"), "NEW\r\n");
  EXPECT_EQ(folder.Names(), std::set<std::string>{"GIBBETRY.HI"});
}

TEST_F(FileWritingTest, OutputOfNoLinesMakesAnEmptyFile) {
  folder.Write("GIBBETRY.HI", "OLD\r\n");
  files.Open("GIBBETRY.HI", 1, FileMode::kOutput);
  files.CloseAll();
  EXPECT_EQ(folder.Read("GIBBETRY.HI"), "");
}

TEST_F(FileWritingTest, AbandonedOutputLeavesTheOldFileAndNoTemporary) {
  folder.Write("GIBBETRY.HI", "OLD\r\n");
  files.Open("GIBBETRY.HI", 1, FileMode::kOutput);
  files.Open("NEW.TXT", 2, FileMode::kOutput);
  files.WriteLine(1, "HALF");
  EXPECT_EQ(folder.Names().size(), 3u) << "two temporaries beside the old file";
  files.AbandonAll();
  EXPECT_EQ(folder.Read("GIBBETRY.HI"), "OLD\r\n");
  EXPECT_EQ(folder.Names(), std::set<std::string>{"GIBBETRY.HI"});
}

TEST_F(FileWritingTest, TheDestructorAbandonsUnclosedOutput) {
  folder.Write("GIBBETRY.HI", "OLD\r\n");
  {
    FileChannels other(folder.Path());
    other.Open("GIBBETRY.HI", 1, FileMode::kOutput);
    other.WriteLine(1, "HALF");
  }
  EXPECT_EQ(folder.Read("GIBBETRY.HI"), "OLD\r\n");
  EXPECT_EQ(folder.Names(), std::set<std::string>{"GIBBETRY.HI"});
}

TEST_F(FileWritingTest, ASymbolicLinkInPlaceOfTheFileIsReplacedAndItsTargetUntouched) {
  std::filesystem::create_directory(folder / "elsewhere");
  folder.Write("elsewhere/precious.txt", "PRECIOUS\r\n");
  std::filesystem::create_symlink(folder / "elsewhere/precious.txt", folder / "GIBBETRY.HI");
  files.Open("GIBBETRY.HI", 1, FileMode::kOutput);
  files.WriteLine(1, "SCORES");
  files.CloseAll();
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(folder / "GIBBETRY.HI")));
  EXPECT_EQ(folder.Read("GIBBETRY.HI"), "SCORES\r\n");
  EXPECT_EQ(folder.Read("elsewhere/precious.txt"), "PRECIOUS\r\n");
}

TEST_F(FileWritingTest, AReplacedFileKeepsItsPermissionsAndANewOneGets0644LessTheUmask) {
  folder.Write("OLD.TXT", "OLD\r\n");
  std::filesystem::permissions(folder / "OLD.TXT", std::filesystem::perms::owner_read |
                                                       std::filesystem::perms::owner_write |
                                                       std::filesystem::perms::group_read);
  const mode_t saved_umask = ::umask(027);
  files.Open("OLD.TXT", 1, FileMode::kOutput);
  files.Open("NEW.TXT", 2, FileMode::kOutput);
  files.CloseAll();
  ::umask(saved_umask);
  EXPECT_EQ(PermissionsOf(folder / "OLD.TXT"), static_cast<std::filesystem::perms>(0640));
  EXPECT_EQ(PermissionsOf(folder / "NEW.TXT"), static_cast<std::filesystem::perms>(0640));
}

// A shell command's standard output, or nothing when it fails.
std::optional<std::string> CommandOutput(const std::string& command) {
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::string output;
  std::array<char, 4096> buffer{};
  while (const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), got);
  if (::pclose(pipe) != 0) return std::nullopt;
  return output;
}

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// A save keeps what the old file's ACL granted, each named user's and group's rights and the
// owning group's own, and its other extended attributes; an ACL the folder's default would give
// a new file is not given to a file that had none.
TEST(FileAclTest, AReplacedFileKeepsItsAclAndExtendedAttributes) {
  if (std::system("command -v setfacl >/dev/null && command -v getfacl >/dev/null") != 0)
    GTEST_SKIP() << "setfacl and getfacl (Debian's package acl) are not installed";
  struct Case {
    const char* what;
    mode_t mode;
    std::string acl_of;  // "file" or "folder"
    std::string acl;
  };
  const std::vector<Case> cases = {
      {"a named user's rights on a file of the owner's alone", 0600, "file", "-m u:5001:rw"},
      {"a named group's reading where the owning group has no rights", 0640, "file", "-m g:5002:r,g::-"},
      {"no ACL in a folder whose default ACL a new file takes", 0640, "folder", "-d -m u:5001:rw"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TestFolder folder;
    folder.Write("GIBBETRY.HI", "OLD\r\n");
    const std::filesystem::path file = folder / "GIBBETRY.HI";
    ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
    const std::string note = "kept";
    if (::setxattr(file.c_str(), "user.gibbetry", note.data(), note.size(), 0) != 0)
      GTEST_SKIP() << "this file system refuses extended attributes: " << std::strerror(errno);
    const std::filesystem::path acl_holder = c.acl_of == "file" ? file : folder.Path();
    if (!CommandOutput("setfacl " + c.acl + " " + Quoted(acl_holder) + " 2>&1"))
      GTEST_SKIP() << "this file system refuses ACLs";
    const std::string getfacl = "getfacl --omit-header --absolute-names " + Quoted(file);
    const std::optional<std::string> before = CommandOutput(getfacl);
    struct stat old {};
    ASSERT_EQ(::stat(file.c_str(), &old), 0);

    FileChannels files(folder.Path());
    files.Open("GIBBETRY.HI", 1, FileMode::kOutput);
    files.WriteLine(1, "NEW");
    files.CloseAll();

    ASSERT_EQ(folder.Read("GIBBETRY.HI"), "NEW\r\n");
    EXPECT_EQ(CommandOutput(getfacl), before);
    struct stat saved {};
    ASSERT_EQ(::stat(file.c_str(), &saved), 0);
    EXPECT_EQ(saved.st_mode & 07777, old.st_mode & 07777);
    std::array<char, 16> value{};
    const ssize_t got = ::getxattr(file.c_str(), "user.gibbetry", value.data(), value.size());
    EXPECT_EQ(std::string(value.data(), got > 0 ? static_cast<std::size_t>(got) : 0), note);
  }
}

TEST_F(FileWritingTest, WrittenFilesReadBackLineForLine) {
  files.Open("ROUND.TXT", 1, FileMode::kOutput);
  files.WriteLine(1, std::int16_t{3});
  files.WriteLine(1, "A\nB");
  files.CloseAll();
  files.Open("ROUND.TXT", 1, FileMode::kInput);
  EXPECT_EQ(files.ReadNumberField(1), 3);
  EXPECT_EQ(files.ReadLine(1), "A\nB");
  EXPECT_TRUE(files.AtEndOfFile(1));
}

// Writes the file in a child whose file size limit stops the write part-way, as a full disk
// would; the child exits with the error number it met at the write and again at the close. The
// lines pass what the file gathers before it writes, so that a write is made before the close.
int ErrorsOfAWriteBeyondTheSizeLimit(const std::filesystem::path& folder) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{100, 100};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    int at_write = 0;
    int at_close = 0;
    FileChannels files(folder);
    files.Open("GIBBETRY.HI", 1, FileMode::kOutput);
    try {
      for (int i = 0; i < 20; ++i) files.WriteLine(1, std::string(8192, 'x'));
    } catch (const RuntimeError& failure) {
      at_write = failure.Number();
    }
    try {
      files.CloseAll();
    } catch (const RuntimeError& failure) {
      at_close = failure.Number();
    }
    ::_exit(at_write == at_close ? at_write : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(FileWritingTest, AWriteThatFailsPartWayIsDiskFullAndLeavesTheOldFileAndNoTemporary) {
  folder.Write("GIBBETRY.HI", "OLD SCORES\r\n");
  EXPECT_EQ(ErrorsOfAWriteBeyondTheSizeLimit(folder.Path()), error::kDiskFull);
  EXPECT_EQ(folder.Read("GIBBETRY.HI"), "OLD SCORES\r\n");
  EXPECT_EQ(folder.Names(), std::set<std::string>{"GIBBETRY.HI"});
}

// For every user, the superuser too: a file without write permission is read-only.
TEST_F(FileWritingTest, AReadOnlyFileIsNotReplaced) {
  folder.Write("GIBBETRY.HI", "KEPT\r\n");
  std::filesystem::permissions(folder / "GIBBETRY.HI", std::filesystem::perms::owner_read);
  try {
    files.Open("GIBBETRY.HI", 1, FileMode::kOutput);
    FAIL() << "a read-only file was opened for output";
  } catch (const RuntimeError& failure) {
    EXPECT_EQ(failure.Number(), error::kPermissionDenied);
  }
  EXPECT_EQ(folder.Read("GIBBETRY.HI"), "KEPT\r\n");
}

// Who owns the folder and the file, who saves it, and what follows: a save replaces the file,
// so it is refused only where the folder does not let the saver put a new file in its place,
// and the new file is given the old one's owner and group where the saver may give them; a
// group it could not be given gets no more than the others had.
struct OwnerCase {
  const char* what;
  uid_t folder_owner;
  mode_t folder_mode;
  uid_t file_owner;  // and its group, of the same number
  mode_t file_mode;
  uid_t saver;
  int error;  // 0: saved
  uid_t owner_after;
  mode_t mode_after;
};

// Saves "NEW" as `saver` in a child: its exit status is the error number met, or 0.
int SaveAs(uid_t saver, const std::filesystem::path& folder) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (saver != 0 && (::setgroups(0, nullptr) != 0 || ::setresgid(saver, saver, saver) != 0 ||
                       ::setresuid(saver, saver, saver) != 0))
      ::_exit(126);
    try {
      FileChannels files(folder);
      files.Open("GIBBETRY.HI", 1, FileMode::kOutput);
      files.WriteLine(1, "NEW");
      files.CloseAll();
    } catch (const RuntimeError& failure) {
      ::_exit(failure.Number());
    }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(FileOwnerTest, ASaveByAnotherUserKeepsTheFileItsOwnersWherePossible) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give files to other users";
  constexpr uid_t kRoot = 0;
  constexpr uid_t kPlayer = 4242;
  constexpr uid_t kOtherPlayer = 4343;
  const OwnerCase cases[] = {
      {"the player's file saved by root", kPlayer, 0755, kPlayer, 0640, kRoot, 0, kPlayer, 0640},
      {"root's file in the player's folder saved by the player", kPlayer, 0755, kRoot, 0644, kPlayer, 0, kPlayer, 0644},
      {"root's file that its group may write, saved by the player", kPlayer, 0755, kRoot, 0664, kPlayer, 0, kPlayer,
       0644},
      {"another player's file in a shared folder that keeps each one's files", kRoot, 01777, kOtherPlayer, 0644,
       kPlayer, error::kPermissionDenied, kOtherPlayer, 0644},
      {"the player's own file that the player may not read, whose attributes are unknown", kPlayer, 0755, kPlayer, 0200,
       kPlayer, error::kPermissionDenied, kPlayer, 0200},
  };
  for (const OwnerCase& c : cases) {
    TestFolder folder;
    folder.Write("GIBBETRY.HI", "OLD\r\n");
    const std::filesystem::path file = folder / "GIBBETRY.HI";
    ASSERT_EQ(::chown(file.c_str(), c.file_owner, c.file_owner), 0);
    ASSERT_EQ(::chmod(file.c_str(), c.file_mode), 0);
    ASSERT_EQ(::chown(folder.Path().c_str(), c.folder_owner, c.folder_owner), 0);
    ASSERT_EQ(::chmod(folder.Path().c_str(), c.folder_mode), 0);

    EXPECT_EQ(SaveAs(c.saver, folder.Path()), c.error) << c.what;
    EXPECT_EQ(folder.Read("GIBBETRY.HI"), c.error == 0 ? "NEW\r\n" : "OLD\r\n") << c.what;
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, c.owner_after) << c.what;
    EXPECT_EQ(after.st_gid, c.owner_after) << c.what;
    EXPECT_EQ(after.st_mode & 07777, c.mode_after) << c.what;
    EXPECT_EQ(folder.Names(), std::set<std::string>{"GIBBETRY.HI"}) << c.what;
  }
}

// The owning group's entry of an ACL is its group's rights too: a save that cannot keep the
// group gives the saver's group no more than the others had, and keeps every named entry.
TEST(FileAclTest, AGroupThatCannotBeKeptGetsNoMoreFromTheAclThanTheOthersHad) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give files to other users";
  if (std::system("command -v setfacl >/dev/null && command -v getfacl >/dev/null") != 0)
    GTEST_SKIP() << "setfacl and getfacl (Debian's package acl) are not installed";
  constexpr uid_t kPlayer = 4242;
  const TestFolder folder;
  folder.Write("GIBBETRY.HI", "OLD\r\n");
  const std::filesystem::path file = folder / "GIBBETRY.HI";
  ASSERT_EQ(::chown(folder.Path().c_str(), kPlayer, kPlayer), 0);
  if (!CommandOutput("setfacl --set u::rw,u:5001:rw,g::rw,m::rw,o::r " + Quoted(file) + " 2>&1"))
    GTEST_SKIP() << "this file system refuses ACLs";

  EXPECT_EQ(SaveAs(kPlayer, folder.Path()), 0);
  EXPECT_EQ(folder.Read("GIBBETRY.HI"), "NEW\r\n");
  EXPECT_EQ(CommandOutput("getfacl --omit-header --absolute-names " + Quoted(file)),
            "user::rw-\nuser:5001:rw-\ngroup::r--\nmask::rw-\nother::r--\n\n");
  struct stat saved {};
  ASSERT_EQ(::stat(file.c_str(), &saved), 0);
  EXPECT_EQ(saved.st_gid, kPlayer);
}

// A temporary is abandoned once the game that wrote it is gone and its lock is free; only those
// of the file being saved are removed.
TEST_F(FileWritingTest, ASaveRemovesTheTemporariesOfGoneWritersOnly) {
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
  const std::string of_gone = ".GIBBETRY.HI." + std::to_string(gone) + ".";
  const std::string running = ".GIBBETRY.HI." + std::to_string(::getppid()) + ".aaaaaa";
  const std::string locked = of_gone + "bbbbbb";
  const std::string of_other_file = ".GIBBETRY.WDS." + std::to_string(gone) + ".aaaaaa";
  const std::set<std::string> kept = {running,      locked, of_other_file, ".GIBBETRY.HI.aaaaaa", ".GIBBETRY.HI.lock",
                                      "GIBBETRY.HI"};
  for (const std::string& name : kept) folder.Write(name, "HALF");
  folder.Write(of_gone + "aaaaaa", "HALF");
  const int holder = ::open((folder / locked).c_str(), O_RDONLY);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0) << "a writer on another machine";

  files.Open("GIBBETRY.HI", 1, FileMode::kOutput);
  files.CloseAll();
  EXPECT_EQ(folder.Names(), kept);
  ::close(holder);
  files.Open("GIBBETRY.HI", 1, FileMode::kOutput);
  files.CloseAll();
  EXPECT_FALSE(folder.Exists(locked)) << "its lock is free now";
}

// The game reads no file over 16 MiB, so it writes none: the write that would pass that is
// refused, and the old file stays as the game can still read it.
TEST_F(FileWritingTest, OutputBeyondWhatTheGameReadsBackIsRefusedAndTheOldFileStays) {
  constexpr std::size_t kReadLimit = std::size_t{16} << 20;
  const std::string line(kReadLimit / 2 - 2, 'x');  // with its CR LF, half the limit
  folder.Write("GIBBETRY.HI", "OLD\r\n");
  files.Open("GIBBETRY.HI", 1, FileMode::kOutput);
  files.WriteLine(1, line);
  files.WriteLine(1, line);
  try {
    files.WriteLine(1, "");
    FAIL() << "a file over the limit was written";
  } catch (const RuntimeError& failure) {
    EXPECT_EQ(failure.Number(), error::kDeviceIoError);
    EXPECT_EQ(failure.FileName(), "GIBBETRY.HI");
  }
  EXPECT_FALSE(files.AnyOpen());
  files.CloseAll();
  EXPECT_EQ(folder.Read("GIBBETRY.HI"), "OLD\r\n");
  EXPECT_EQ(folder.Names(), std::set<std::string>{"GIBBETRY.HI"});

  // Exactly the limit is written, and reads back.
  files.Open("GIBBETRY.HI", 1, FileMode::kOutput);
  files.WriteLine(1, line);
  files.WriteLine(1, line);
  files.CloseAll();
  files.Open("GIBBETRY.HI", 1, FileMode::kInput);
  EXPECT_EQ(files.ReadLine(1), line);
}

}  // namespace
}  // namespace gibbetry
