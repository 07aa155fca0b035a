// SPDX-License-Identifier: GPL-2.0-or-later
// A bad command line at launch, one table: a folder that cannot be played in, results that
// cannot be written, and bytes of the command line or of a file that would be terminal control
// sequences. Each case runs the gibbetry program as an ordinary user and checks its exit status
// and the exact text of its messages on standard error.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include "GameFiles.h"
#include "GameProcess.h"
#include "HeadlessGame.h"
#include "TestFolder.h"
#include "codec/TextCodec.h"
#include "wordlist/WordListFile.h"

namespace gibbetry::testing_support {
namespace {

constexpr int kOrderly = 0;
constexpr int kFailed = 1;
constexpr int kBadCommandLine = 2;
// A terminal's "set the window title" sequence, and how the messages show it.
constexpr const char* kTitleSequence = "\x1b]2;X\x07";
constexpr const char* kTitleShown = "\\x1b]2;X\\x07";
const std::string kPlayAndQuit = TitleKeys("ann") + "{Esc}";

struct LaunchCase {
  const char* name;
  // Makes the folder (a good word list is already there) and gives the arguments added.
  std::function<std::vector<std::string>(const TestFolder&)> make;
  int exit_status;
  std::vector<std::string> errors;  // each found on standard error
  std::string keys = kPlayAndQuit;
};

void PrintTo(const LaunchCase& launch, std::ostream* out) { *out << launch.name; }

std::vector<std::string> Dir(const std::filesystem::path& folder) { return {"--dir=" + folder.string()}; }

void Chmod(const std::filesystem::path& path, mode_t mode) { ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path; }

const std::vector<LaunchCase>& Cases() {
  static const std::vector<LaunchCase> cases = {
      // --- The folder to play in
      {"WordListIsALinkToItself",
       [](const TestFolder& folder) {
         std::filesystem::remove(folder / kWordListFileName);
         std::filesystem::create_symlink(kWordListFileName, folder / kWordListFileName);
         return std::vector<std::string>{};
       },
       kFailed,
       {"gibbetry: Device I/O error: GIBBETRY.WDS cannot be opened for reading in ",
        ": Too many levels of symbolic links\n"}},
      {"FolderIsALinkToItself",
       [](const TestFolder& folder) {
         std::filesystem::create_symlink("loop", folder / "loop");
         return Dir(folder / "loop");
       },
       kBadCommandLine,
       {"/loop cannot be reached: Too many levels of symbolic links\n"}},
      {"FolderNameOf300Characters",
       [](const TestFolder& folder) { return Dir(folder / std::string(300, 'n')); },
       kBadCommandLine,
       {"gibbetry: the folder /", "nnn... (", " bytes) cannot be reached: File name too long\n"}},
      {"FolderPathOver4096Bytes",
       [](const TestFolder&) {
         std::string path;
         while (path.size() <= 4096) path += "/folder";
         return Dir(path);
       },
       kBadCommandLine,
       {"gibbetry: the folder /folder/folder/", " bytes) cannot be reached: File name too long\n"}},
      {"FolderThatIsAFile",
       [](const TestFolder& folder) { return Dir(folder / kWordListFileName); },
       kBadCommandLine,
       {"/GIBBETRY.WDS is not a folder\n"}},
      {"FolderThatMayNotBeEntered",
       [](const TestFolder& folder) {
         std::filesystem::create_directory(folder / "shut");
         folder.Write("shut/GIBBETRY.WDS", folder.Read(kWordListFileName));
         Chmod(folder / "shut", 0600);
         return Dir(folder / "shut");
       },
       kBadCommandLine,
       {"/shut cannot be entered: Permission denied\n"}},
      // Its files are reached by name: the game plays and keeps its scores.
      {"FolderThatMayBeEnteredButNotListed",
       [](const TestFolder& folder) {
         Chmod(folder.Path(), 0300);
         return std::vector<std::string>{};
       },
       kOrderly,
       {}},

      // --- Results that cannot be written
      {"TextDumpIntoAFolder",
       [](const TestFolder& folder) { return std::vector<std::string>{"--text-dump=" + folder.Path().string()}; },
       kFailed,
       {" cannot be written: Is a directory\n"}},
      {"SoundLogInAMissingFolder",
       [](const TestFolder& folder) {
         return std::vector<std::string>{"--sound-log=" + (folder / "none/notes").string()};
       },
       kFailed,
       {"/none/notes cannot be written: No such file or directory\n"}},
      {"ScreenshotInAMissingFolder",
       [](const TestFolder& folder) {
         return std::vector<std::string>{"--screenshot=" + (folder / "none/shot.png").string()};
       },
       kFailed,
       {"/none/shot.png"}},
      {"PrinterFileThatIsAFolder",
       [](const TestFolder& folder) { return std::vector<std::string>{"--printer=" + folder.Path().string()}; },
       kFailed,
       {" cannot be written: Is a directory\n"}},
      {"SpoolerInAHeadlessRun",
       [](const TestFolder&) { return std::vector<std::string>{"--printer=lp"}; },
       kBadCommandLine,
       {"gibbetry: a headless run prints to a file, not to the spooler: give --printer=FILE (./lp for a file named "
        "lp)\n"}},

      // --- Control bytes from the command line and from files
      {"FolderNameWithControlBytes",
       [](const TestFolder& folder) { return Dir(folder / kTitleSequence); },
       kBadCommandLine,
       {std::string("/") + kTitleShown + " does not exist\n"}},
      {"OptionWithControlBytes",
       [](const TestFolder&) { return std::vector<std::string>{std::string("--seed=") + kTitleSequence}; },
       kBadCommandLine,
       {std::string("gibbetry: --seed needs a number, not \"") + kTitleShown + "\"\n"}},
      {"KeyScriptWithControlBytes",
       [](const TestFolder&) { return std::vector<std::string>{}; },
       kBadCommandLine,
       {kTitleShown},
       std::string("{") + kTitleSequence + "}"},
      {"WordListCountLineWithControlBytes",
       [](const TestFolder& folder) {
         folder.Write(kWordListFileName, std::string(kTitleSequence) + "\r\n" + PackText("JADE") + "\r\n");
         return std::vector<std::string>{};
       },
       kFailed,
       {std::string("the first line should be the number of words, not \"") + kTitleShown + "\"\n"}},
      // The error screen's report names the folder, whose name comes from the command line.
      {"ErrorScreenInAFolderWithControlBytes",
       [](const TestFolder& folder) {
         const std::filesystem::path odd = folder / kTitleSequence;
         std::filesystem::create_directory(odd);
         folder.Write(std::string(kTitleSequence) + "/GIBBETRY.WDS", folder.Read(kWordListFileName));
         std::filesystem::create_directory(odd / "GIBBETRY.HI");
         return Dir(odd);
       },
       kFailed,
       {std::string("gibbetry: error 64 (Bad file name): GIBBETRY.HI is a folder, not a file in /"),
        std::string("/") + kTitleShown + "\n"}},
  };
  return cases;
}

class Launches : public testing::TestWithParam<LaunchCase> {};

TEST_P(Launches, TheMessageSaysWhatIsWrongWithNoControlBytes) {
  const LaunchCase& launch = GetParam();
  TestFolder folder;
  WriteWordList(folder, {"JADE"});
  GameOptions options = WithKeys(launch.keys);
  options.as_ordinary_user = true;
  options.more_arguments = launch.make(folder);
  GiveToOrdinaryUser(folder.Path());
  if (!::testing::Test::HasFatalFailure()) {
    const GameOutcome outcome = RunGameProcess(folder.Path(), options);
    EXPECT_EQ(outcome.exit_status, launch.exit_status) << outcome.errors;
    for (const std::string& text : launch.errors)
      EXPECT_NE(outcome.errors.find(text), std::string::npos) << "\"" << text << "\" in:\n" << outcome.errors;
    EXPECT_EQ(outcome.errors.find('\x1b'), std::string::npos) << outcome.errors;
    EXPECT_EQ(outcome.errors.find("terminate called"), std::string::npos) << outcome.errors;
    if (launch.exit_status == kOrderly) {
      EXPECT_TRUE(folder.Exists("GIBBETRY.HI")) << outcome.screen;
    }
  }
  // For the folder's removal by a test that is not root.
  ::chmod(folder.Path().c_str(), 0755);
  ::chmod((folder / "shut").c_str(), 0755);
}

std::string CaseName(const testing::TestParamInfo<LaunchCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(CommandLine, Launches, testing::ValuesIn(Cases()), CaseName);

}  // namespace
}  // namespace gibbetry::testing_support
