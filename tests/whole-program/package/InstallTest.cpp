// SPDX-License-Identifier: GPL-2.0-or-later
// The installed game: `cmake --install` into a private prefix, then the player's launcher, which
// keeps a game folder of the player's own and seeds it with the default word list.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "TestFolder.h"

namespace gibbetry {
namespace {

namespace fs = std::filesystem;

// Quits at once: the name, two page keys, Esc, a key for the table, and N.
constexpr const char* kQuickQuit = "--keys=bob{Enter}xx{wait:8}{Esc}{wait:2}q{wait:2}n";

// A path that cannot be opened gives an empty text and no error, so a log that was never written
// adds nothing to a failure message.
std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// std::system returns a wait status, not the exit code: on Linux, exit 3 arrives as 768 and comes
// out of here as 3. A shell that was not started or was ended by a signal gives -1, which no check
// for 0 can take for success.
int Shell(const std::string& command) {
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

class Installed : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root_ / "home");
    ASSERT_EQ(Shell(std::string(GIBBETRY_CMAKE) + " --install " + GIBBETRY_BINARY_DIR + " --prefix " +
                    Prefix().string() + " >" + (root_ / "install.log").string() + " 2>&1"),
              0)
        << Contents(root_ / "install.log");
  }

  fs::path Prefix() const { return root_ / "prefix"; }
  fs::path Home() const { return root_ / "home"; }
  // Runs the launcher (or what `launcher` names) with this environment before it.
  int Play(const std::string& environment, const fs::path& launcher = {}) {
    const fs::path program = launcher.empty() ? Prefix() / "games" / "gibbetry-play" : launcher;
    return Shell("cd " + root_.Path().string() + " && env -u XDG_DATA_HOME HOME=" + Home().string() + " " +
                 environment + " " + program.string() + " --video=headless --seed=5 '" + kQuickQuit + "' >" +
                 (root_ / "play.log").string() + " 2>&1");
  }
  std::string DefaultWordList() const { return Contents(fs::path(GIBBETRY_SOURCE_DIR) / "data" / "GIBBETRY.WDS"); }

  testing_support::TestFolder root_;
};

TEST_F(Installed, PutsEveryFileInItsUsualPlace) {
  for (const char* program :
       {"games/gibbetry", "games/gibbetry-words", "games/gibbetry-play", "libexec/gibbetry/gibbetry-speaker"}) {
    const fs::path path = Prefix() / program;
    EXPECT_TRUE(fs::exists(path)) << program;
    EXPECT_EQ(access(path.c_str(), X_OK), 0) << program << " is not executable";
  }
  EXPECT_EQ(Contents(Prefix() / "share/games/gibbetry/GIBBETRY.WDS"), DefaultWordList());
  for (const char* file : {"share/man/man6/gibbetry.6.gz", "share/man/man6/gibbetry-words.6.gz",
                           "share/man/man6/gibbetry-play.6.gz", "share/applications/gibbetry.desktop",
                           "share/metainfo/org.gibbetry.gibbetry.metainfo.xml", "share/doc/gibbetry/copyright",
                           "share/doc/gibbetry/changelog.gz", "share/icons/hicolor/128x128/apps/gibbetry.png"})
    EXPECT_TRUE(fs::exists(Prefix() / file)) << file;
  // The licence texts, unless the build leaves them to a distribution's copyright file.
  for (const char* file : {"share/doc/gibbetry/COPYING", "share/doc/gibbetry/SCOWL-LICENSE"})
    EXPECT_EQ(fs::exists(Prefix() / file), GIBBETRY_INSTALLS_LICENCE_TEXTS) << file;
  // What only the Debian package carries.
  for (const char* file : {"share/doc/gibbetry/changelog.Debian.gz", "share/lintian/overrides/gibbetry"})
    EXPECT_FALSE(fs::exists(Prefix() / file)) << file << " is for the Debian package only";
  const std::string desktop_entry = Contents(Prefix() / "share/applications/gibbetry.desktop");
  EXPECT_NE(desktop_entry.find("\nExec=gibbetry-play\n"), std::string::npos);
  EXPECT_NE(desktop_entry.find("\nIcon=gibbetry\n"), std::string::npos);
}

TEST_F(Installed, LauncherSeedsThePlayersFolderOnceAndPlaysThere) {
  const fs::path folder = root_ / "data" / "gibbetry";
  ASSERT_EQ(Play("XDG_DATA_HOME=" + (root_ / "data").string()), 0) << Contents(root_ / "play.log");
  EXPECT_EQ(Contents(folder / "GIBBETRY.WDS"), DefaultWordList());
  EXPECT_TRUE(fs::exists(folder / "GIBBETRY.HI")) << "the game did not play in the player's folder";
  EXPECT_FALSE(fs::exists(folder / "GIBBETRY.WDS.new"));

  // The player's own list (made with the installed tool, say) is never replaced.
  std::ofstream(root_ / "words.txt") << "gallows\nrope\n";
  ASSERT_EQ(Shell((Prefix() / "games" / "gibbetry-words").string() + " make " + (root_ / "words.txt").string() + " " +
                  (root_ / "own.WDS").string()),
            0);
  fs::copy_file(root_ / "own.WDS", folder / "GIBBETRY.WDS", fs::copy_options::overwrite_existing);
  EXPECT_EQ(Play("XDG_DATA_HOME=" + (root_ / "data").string()), 0) << Contents(root_ / "play.log");
  EXPECT_EQ(Contents(folder / "GIBBETRY.WDS"), Contents(root_ / "own.WDS"));
}

TEST_F(Installed, LauncherIgnoresARelativeDataHomeAndWorksThroughALink) {
  const fs::path link = root_ / "gibbetry-link";
  // The link lies directly in root_, with no game beside it, so the launcher has to find the
  // installed files by some other way than the folder it was called from.
  fs::create_symlink(Prefix() / "games" / "gibbetry-play", link);
  ASSERT_EQ(Play("XDG_DATA_HOME=relative/data", link), 0) << Contents(root_ / "play.log");
  // With the relative value ignored, the data folder falls back to .local/share under HOME. Had
  // the value been used, the cd in Play would have put it at root_/relative, which the next check
  // looks for.
  EXPECT_TRUE(fs::exists(Home() / ".local/share/gibbetry/GIBBETRY.HI")) << Contents(root_ / "play.log");
  EXPECT_FALSE(fs::exists(root_ / "relative"));
}

// An installer's umask of 077 reaches no installed file or folder: every one is open to the
// players (programs, the terminal's sound helper among them, and folders 0755, the rest 0644), while a folder that was
// there before keeps its own mode.
TEST(InstalledUnderAStrictUmask, LeavesEveryFileAndFolderOpenToThePlayers) {
  testing_support::TestFolder root;
  fs::create_directories(root / "own");
  fs::permissions(root / "own", fs::perms::owner_all);
  const fs::path prefix = root / "own" / "prefix";
  ASSERT_EQ(Shell("umask 077 && " + std::string(GIBBETRY_CMAKE) + " --install " + GIBBETRY_BINARY_DIR + " --prefix " +
                  prefix.string() + " >" + (root / "install.log").string() + " 2>&1"),
            0)
      << Contents(root / "install.log");
  EXPECT_EQ(fs::status(root / "own").permissions(), fs::perms::owner_all) << "a folder that was there was changed";
  constexpr auto kOpen = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                         fs::perms::others_exec;
  constexpr auto kReadable =
      fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;
  EXPECT_EQ(fs::status(prefix).permissions(), kOpen);
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(prefix)) {
    if (entry.is_symlink()) continue;
    const fs::path folder = fs::relative(entry.path().parent_path(), prefix);
    const bool program = folder == "games" || folder == "libexec/gibbetry";
    const fs::perms expected = entry.is_directory() || program ? kOpen : kReadable;
    EXPECT_EQ(entry.status().permissions(), expected) << fs::relative(entry.path(), prefix);
  }
}

}  // namespace
}  // namespace gibbetry
