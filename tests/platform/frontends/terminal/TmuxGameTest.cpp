// SPDX-License-Identifier: GPL-2.0-or-later
// The whole game played in a real terminal: tmux runs it, send-keys types, capture-pane reads.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "TestFolder.h"
#include "platform/frontends/terminal/TerminalFrame.h"
#include "platform/text/Utf8.h"
#include "codec/TextCodec.h"

namespace gibbetry {
namespace {

namespace fs = std::filesystem;

constexpr int kColumns = 100, kRows = 30;
constexpr const char* kWord = "TERMINAL";

std::string Run(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t got = 0;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
    pclose(pipe);
  }
  return output;
}

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// The pane's text as code points; a byte that starts no character stands as U+FFFD.
std::u32string CodePoints(std::string_view bytes) {
  std::u32string out;
  while (!bytes.empty()) {
    const std::optional<Utf8Character> character = DecodeUtf8(bytes);
    out += character ? character->code_point : U'\ufffd';
    bytes.remove_prefix(character ? character->length : 1);
  }
  return out;
}

// A game folder with a word list of one word, and a script that runs the game in it (with the
// options given) and keeps the pane open afterwards, noting the terminal's settings before and
// after and the exit status. The game's sound goes to the file kSoundFile in the folder (SDL's
// disk driver makes it when a sound device is opened), never to the machine's speakers.
constexpr const char* kSoundFile = "sound.raw";

class GameFolder {
 public:
  explicit GameFolder(const std::string& options = "", const std::string& word = kWord) {
    folder_.Write("GIBBETRY.WDS", " 1 \r\n" + PackText(word) + "\r\n");
    std::ofstream script(folder_ / "run.sh");
    script << "#!/bin/sh\n"
           << "cd " << Quoted(folder_.Path().string()) << "\n"
           << "export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" << Quoted((folder_ / kSoundFile).string()) << "\n"
           << "stty -g > stty-before\n"
           << "sh -c 'echo $$ > game.pid; exec \"$0\" \"$@\"' " << Quoted(GIBBETRY_BINARY)
           << " --video=terminal --seed=5 --dir=" << Quoted(folder_.Path().string()) << " " << options << "\n"
           << "echo \"[exit $?]\"\n"
           << "stty -g > stty-after\n"
           << "exec sleep 600\n";
  }
  const fs::path& Path() const { return folder_.Path(); }
  std::string File(const std::string& name) const { return folder_.Read(name); }
  bool Has(const std::string& name) const { return folder_.Exists(name); }

 private:
  testing_support::TestFolder folder_;
};

// A tmux server of our own, with one session running the game folder's script.
class TmuxGame {
 public:
  // The pane runs the folder's script, or the command given.
  explicit TmuxGame(const GameFolder& folder, const std::string& command = "")
      : base_("env -u TMUX tmux -u -f /dev/null -L gibbetry-test-" + std::to_string(getpid()) + " ") {
    const std::string run = command.empty() ? "sh " + (folder.Path() / "run.sh").string() : command;
    Run(base_ + "new-session -d -s game -x " + std::to_string(kColumns) + " -y " + std::to_string(kRows) + " " +
        Quoted("env LC_ALL=C.UTF-8 COLORTERM=truecolor " + run) + " 2>&1");
  }
  ~TmuxGame() { Run(base_ + "kill-server 2>/dev/null"); }

  void Keys(const std::string& keys) { Run(base_ + "send-keys -t game " + keys); }
  void KillPane() { Run(base_ + "kill-pane -t game"); }
  void Type(const std::string& text) { Run(base_ + "send-keys -t game -l " + Quoted(text)); }
  std::string Screen() { return Run(base_ + "capture-pane -p -t game"); }
  void Resize(int columns, int rows) {
    Run(base_ + "resize-window -t game -x " + std::to_string(columns) + " -y " + std::to_string(rows));
  }
  std::string Format(const std::string& format) { return Run(base_ + "display-message -p -t game " + Quoted(format)); }

  // Waits until the screen holds the text; false after the time limit.
  bool WaitFor(const std::string& text, double limit_s = 20) {
    return WaitUntil([&] { return Screen().find(text) != std::string::npos; }, limit_s);
  }
  bool WaitUntil(const std::function<bool()>& condition, double limit_s = 20) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit_s);
    while (std::chrono::steady_clock::now() < end) {
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return condition();
  }

  // Row 1-25 of the game's screen, as characters, where the front end placed it in the pane.
  std::u32string GameRow(int row) {
    const terminal::FrameLayout layout = *terminal::ChooseLayout(kColumns, kRows);
    std::istringstream lines(Screen());
    std::string line;
    for (int i = 0; i < layout.top + row && std::getline(lines, line); ++i) {
    }
    std::u32string cells = CodePoints(line);
    cells.resize(static_cast<std::size_t>(layout.left + 80), U' ');
    return cells.substr(static_cast<std::size_t>(layout.left), 80);
  }
  std::string GameRowText(int row) {
    std::string text;
    for (const char32_t c : GameRow(row)) text += c < 0x80 ? static_cast<char>(c) : '?';
    return text;
  }

 private:
  std::string base_;
};

bool HaveTmux() { return std::system("tmux -V > /dev/null 2>&1") == 0; }

// Types the name and leaves both instruction pages with the two keys given (by default keys
// that are not guesses).
void EnterTheFirstRound(TmuxGame& game, const std::string& name = "ann lee", const std::string& page_keys = "  ") {
  ASSERT_TRUE(game.WaitFor("What is your name?")) << game.Screen();
  game.Type(name);
  game.Keys("Enter");
  ASSERT_TRUE(game.WaitFor("<Press any key to continue>")) << game.Screen();
  std::string first_name = name.substr(0, name.find(' '));
  for (char& c : first_name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_NE(game.Screen().find("Welcome to Gibbetry " + first_name + "!"), std::string::npos);
  game.Type(page_keys.substr(0, 1));
  ASSERT_TRUE(game.WaitFor("<Press any key to play the game>")) << game.Screen();
  game.Type(page_keys.substr(1, 1));
  ASSERT_TRUE(game.WaitFor("Input letter >")) << game.Screen();
}

// Guesses E, the word's second letter, at column 2 x 2 - 8 + 38.
void GuessE(TmuxGame& game) {
  game.Keys("e");
  ASSERT_TRUE(game.WaitUntil([&] { return game.GameRow(20)[33] == U'E'; })) << game.Screen();
}

// The normal screen, the cursor shown, line wrap on, and the settings that stty saw before.
void ExpectTerminalGivenBack(TmuxGame& game, const GameFolder& folder) {
  EXPECT_EQ(game.Format("#{alternate_on}#{cursor_flag}#{wrap_flag}"), "011\n");
  ASSERT_TRUE(game.WaitUntil([&] { return !folder.File("stty-after").empty(); }));
  EXPECT_EQ(folder.File("stty-before"), folder.File("stty-after"));
}

TEST(TmuxGame, PlaysARoundWithTheHotKeysAndLeavesTheFarewell) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  GameFolder folder;
  TmuxGame game(folder);
  EnterTheFirstRound(game);

  EXPECT_EQ(game.GameRowText(1).rfind("ANN LEE: 0 ", 0), 0u) << game.Screen();
  EXPECT_NE(game.GameRowText(24).find("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos) << game.Screen();

  // A right letter: T is the first letter of the eight, at column 2 x 1 - 8 + 38.
  game.Keys("t");
  ASSERT_TRUE(game.WaitUntil([&] { return game.GameRow(20)[31] == U'T'; })) << game.Screen();
  EXPECT_EQ(game.GameRowText(1).rfind("ANN LEE: 1 ", 0), 0u) << game.Screen();

  // A wrong letter: a taunt in the middle of row 16, and the head on the gallows.
  game.Keys("z");
  const std::vector<std::string> taunts = {"Too bad, so sad...",
                                           "Wrong!",
                                           "I don't think so!",
                                           "Try try again!",
                                           "Yeah right!",
                                           "NOT!",
                                           "Keep guessing!",
                                           "Think harder!",
                                           "I hope you were joking!",
                                           "Is that the BEST you can do?!",
                                           "I'm waiting...",
                                           "Is this going to take all day?!",
                                           "*YAWN*",
                                           "Have we run out of letters yet?",
                                           "Try opening your eyes before selecting a letter this time.",
                                           "Nice weather we're having eh?",
                                           "Getting frustrated?",
                                           "Wakey wakey!",
                                           "Use your head!",
                                           "Keep retyping it!"};
  ASSERT_TRUE(game.WaitUntil([&] {
    const std::string row = game.GameRowText(16);
    for (const std::string& taunt : taunts)
      if (row.find(taunt) != std::string::npos) return true;
    return false;
  })) << game.Screen();
  const std::string alphabet = game.GameRowText(24);
  EXPECT_EQ(alphabet.find('T'), std::string::npos) << alphabet;
  EXPECT_EQ(alphabet.find('Z'), std::string::npos) << alphabet;
  bool head_drawn = false;
  for (int row = 5; row <= 7; ++row)
    for (const char32_t c : game.GameRow(row).substr(36, 8)) head_drawn = head_drawn || c != U' ';
  EXPECT_TRUE(head_drawn) << game.Screen();

  // F1: the table of high scores, then the game screen again.
  game.Keys("F1");
  ASSERT_TRUE(game.WaitFor("<PRESS ANY KEY>")) << game.Screen();
  EXPECT_EQ(game.GameRowText(1).rfind(" #   Name", 0), 0u) << game.Screen();
  EXPECT_EQ(game.GameRow(2), std::u32string(80, U'\u221e')) << game.Screen();
  game.Keys("Space");
  ASSERT_TRUE(game.WaitFor("Input letter >")) << game.Screen();
  EXPECT_EQ(game.GameRow(20)[31], U'T') << game.Screen();

  // F12 twice, in one read of the terminal: each press counts, so the word is shown in its
  // cells, with the programmer's status row.
  game.Keys("F12 F12");
  ASSERT_TRUE(game.WaitFor("Wrong:")) << game.Screen();
  ASSERT_TRUE(game.WaitUntil([&] {
    std::string shown;
    for (int i = 1; i <= 8; ++i) shown += static_cast<char>(game.GameRow(20)[static_cast<std::size_t>(2 * i - 8 + 37)]);
    return shown == kWord;
  })) << game.Screen();

  // Esc: the table again, the question, and the farewell left in the terminal.
  game.Keys("Escape");
  ASSERT_TRUE(game.WaitFor("<PRESS ANY KEY>")) << game.Screen();
  game.Keys("Space");
  ASSERT_TRUE(game.WaitFor("Press [Y] to play again, [N] to quit...")) << game.Screen();
  game.Keys("n");
  ASSERT_TRUE(game.WaitFor("[exit 0]")) << game.Screen();
  const std::string after = game.Screen();
  EXPECT_NE(after.find("\nBye ANN!\n[exit 0]"), std::string::npos) << after;
  ExpectTerminalGivenBack(game, folder);
}

TEST(TmuxGame, ShowsTheCursorWhileTheNameIsTypedAndHidesItAfter) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  GameFolder folder;
  TmuxGame game(folder);
  ASSERT_TRUE(game.WaitFor("What is your name?")) << game.Screen();
  const terminal::FrameLayout layout = *terminal::ChooseLayout(kColumns, kRows);
  int prompt_row = 1;
  while (prompt_row < 25 && game.GameRowText(prompt_row).find("What is your name?") == std::string::npos) ++prompt_row;
  const int prompt_column = static_cast<int>(game.GameRowText(prompt_row).find("What is your name?"));
  // The cursor stands after "? ", and moves on with each letter typed.
  const auto cursor_after = [&](int typed) {
    return "1," + std::to_string(layout.left + prompt_column + 19 + typed) + "," +
           std::to_string(layout.top + prompt_row - 1) + "\n";
  };
  EXPECT_EQ(game.Format("#{cursor_flag},#{cursor_x},#{cursor_y}"), cursor_after(0));
  game.Type("ann");
  ASSERT_TRUE(game.WaitUntil([&] { return game.Format("#{cursor_flag},#{cursor_x},#{cursor_y}") == cursor_after(3); }))
      << game.Format("#{cursor_flag},#{cursor_x},#{cursor_y}");
  game.Keys("Left");
  ASSERT_TRUE(game.WaitUntil([&] { return game.Format("#{cursor_flag},#{cursor_x},#{cursor_y}") == cursor_after(2); }))
      << game.Format("#{cursor_flag},#{cursor_x},#{cursor_y}");

  game.Keys("Enter");
  ASSERT_TRUE(game.WaitFor("<Press any key to continue>")) << game.Screen();
  EXPECT_EQ(game.Format("#{cursor_flag}"), "0\n");
}

TEST(TmuxGame, AsksForALargerTerminalAndRedrawsWhenResized) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  GameFolder folder;
  TmuxGame game(folder);
  EnterTheFirstRound(game);
  GuessE(game);

  game.Resize(79, 30);
  ASSERT_TRUE(game.WaitFor("This one is 79 x 30.")) << game.Screen();
  EXPECT_EQ(game.Screen().find("Input letter"), std::string::npos) << game.Screen();
  // Keys still reach the game while it waits for room.
  game.Keys("t");
  game.Resize(kColumns, kRows);
  ASSERT_TRUE(game.WaitFor("Input letter >")) << game.Screen();
  EXPECT_EQ(game.Screen().find("This one is"), std::string::npos) << game.Screen();
  EXPECT_EQ(game.GameRow(20)[31], U'T') << game.Screen();
  EXPECT_EQ(game.GameRow(20)[33], U'E') << game.Screen();
  EXPECT_EQ(game.GameRowText(1).rfind("ANN LEE: 2 ", 0), 0u) << game.Screen();
}

// The keys of a headless test (bob{Enter}xy{wait:7}{Esc}{wait:1}{F1}{wait:1}z), played in the
// terminal: F1 ends the wait of the quit's table, z closes F1's own table, and the question of
// the quit then stands over the game screen.
TEST(TmuxGame, AfterF1DuringTheQuitsTableTheQuestionStandsOnTheGameScreen) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  GameFolder folder;
  TmuxGame game(folder);
  EnterTheFirstRound(game, "bob", "xy");
  game.Keys("Escape");
  ASSERT_TRUE(game.WaitFor("<PRESS ANY KEY>")) << game.Screen();
  game.Keys("F1");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  ASSERT_NE(game.Screen().find("<PRESS ANY KEY>"), std::string::npos) << "F1's own table" << game.Screen();
  game.Type("z");
  ASSERT_TRUE(game.WaitFor("Press [Y] to play again, [N] to quit...")) << game.Screen();
  EXPECT_EQ(game.GameRowText(1).rfind("BOB: 0", 0), 0u) << game.Screen();
  EXPECT_EQ(game.GameRowText(24).rfind("Input letter >", 0), 0u) << game.Screen();
  game.Type("n");
  ASSERT_TRUE(game.WaitFor("[exit 0]")) << game.Screen();
}

// A paste floods the keyboard, which holds 15 keys and drops the rest: Esc typed just after it
// reaches the table at once instead of waiting behind the paste. Every letter of this word is
// right, so the letters kept cost no time, and the score in the table counts them.
TEST(TmuxGame, APasteKeepsFifteenKeysAndEscAfterItStillQuitsAtOnce) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  GameFolder folder("", "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  TmuxGame game(folder);
  EnterTheFirstRound(game);
  std::string paste;
  for (int i = 0; i < 100; ++i) paste += static_cast<char>('a' + i % 26);
  game.Type(paste);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  game.Keys("Escape");
  // Without the bound the paste plays three whole rounds, with their bonus messages, first.
  ASSERT_TRUE(game.WaitFor("<PRESS ANY KEY>", 5)) << game.Screen();
  int row = 3;
  while (row <= 12 && game.GameRowText(row).find("> ANN LEE") == std::string::npos) ++row;
  ASSERT_LE(row, 12) << game.Screen();
  EXPECT_EQ(game.GameRowText(row).substr(39, 3), "15 ") << game.Screen();
}

// The command that starts the game in the folder and notes its process id in game.pid.
std::string GameCommand(const GameFolder& folder) {
  return "echo $$ > game.pid; exec " + Quoted(GIBBETRY_BINARY) +
         " --video=terminal --seed=5 --dir=" + Quoted(folder.Path().string());
}

// Gone, or a zombie that nobody has reaped yet.
bool ProcessEnded(pid_t pid) {
  std::istringstream stat(ReadFile("/proc/" + std::to_string(pid) + "/stat"));
  std::string pid_field, name, state;
  stat >> pid_field >> name >> state;
  return state.empty() || state == "Z";
}

// How the inner one of two interactive shells runs the game as its job; every way notes the
// shell's process id in shell.pid.
enum class Job {
  kGameItself,  // the game leads its process group, the shell is its parent
  kUnderASh,    // an sh leads the group (its id in leader.pid) and waits for the game
  kLeaderGone,  // the group's leader ended before the game started
};

std::string JobCommand(const GameFolder& folder, Job job) {
  const std::string game = Quoted(GameCommand(folder));
  switch (job) {
    case Job::kGameItself: return "echo $$ > shell.pid; sh -c " + game;
    case Job::kUnderASh:
      return "echo $$ > shell.pid; sh -c " + Quoted("echo $$ > leader.pid; sh -c " + game + "; echo after");
    case Job::kLeaderGone:
      // The first process of a pipeline leads its group; the game reads and writes the terminal.
      return "echo $$ > shell.pid; true | sh -c " + Quoted(GameCommand(folder) + " < /dev/tty");
  }
  return "";
}

// An interactive shell with an interactive shell in it, which runs the game as its foreground
// job; the outer one takes the terminal back when the inner one ends. Returns the game's id.
pid_t StartInNestedShells(TmuxGame& game, const GameFolder& folder, Job job) {
  game.Type("cd " + Quoted(folder.Path().string()) + " && bash --norc --noprofile -i");
  game.Keys("Enter");
  game.Type(JobCommand(folder, job));
  game.Keys("Enter");
  EXPECT_TRUE(game.WaitFor("What is your name?")) << game.Screen();
  EXPECT_TRUE(game.WaitUntil([&] { return !folder.File("game.pid").empty() && !folder.File("shell.pid").empty(); }));
  return std::stoi("0" + folder.File("game.pid"));
}

// The game is left in a process group that no longer has the terminal, which no byte and no
// signal tells it: it must not go on in the background holding the alternate screen.
void ExpectEndedAndTerminalGivenBack(TmuxGame& game, pid_t pid) {
  EXPECT_TRUE(game.WaitUntil([&] { return ProcessEnded(pid); }, 5)) << "the game is still running";
  EXPECT_TRUE(game.WaitUntil([&] { return game.Format("#{alternate_on}#{cursor_flag}#{wrap_flag}") == "011\n"; }, 5))
      << game.Format("#{alternate_on}#{cursor_flag}#{wrap_flag}");
  if (!ProcessEnded(pid)) kill(pid, SIGKILL);
}

// Which process of the game's job is killed, and the job it is killed in.
struct Stranding {
  const char* name;
  Job job;
  const char* killed;  // the file that holds its process id
};

class TmuxStranding : public ::testing::TestWithParam<Stranding> {};

TEST_P(TmuxStranding, EndsWhenTheShellOrTheShBetweenIsKilled) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  GameFolder folder;
  TmuxGame game(folder, "bash --norc --noprofile -i");
  const pid_t pid = StartInNestedShells(game, folder, GetParam().job);
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(game.WaitUntil([&] { return !folder.File(GetParam().killed).empty(); }));
  ASSERT_EQ(kill(std::stoi(folder.File(GetParam().killed)), SIGKILL), 0);
  ExpectEndedAndTerminalGivenBack(game, pid);
}

INSTANTIATE_TEST_SUITE_P(Jobs, TmuxStranding,
                         ::testing::Values(Stranding{"TheShellOfTheGame", Job::kGameItself, "shell.pid"},
                                           Stranding{"TheShellAboveItsSh", Job::kUnderASh, "shell.pid"},
                                           Stranding{"ItsSh", Job::kUnderASh, "leader.pid"},
                                           Stranding{"TheShellOfAJobWithoutLeader", Job::kLeaderGone, "shell.pid"}),
                         [](const ::testing::TestParamInfo<Stranding>& case_info) {
                           return std::string(case_info.param.name);
                         });

// Whether the terminal is in the game's raw settings: no echo, no line editing.
bool InRawSettings(TmuxGame& game) {
  const std::string tty = game.Format("#{pane_tty}");
  const int fd = open(tty.substr(0, tty.find('\n')).c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
  struct termios settings {};
  const bool read = fd >= 0 && tcgetattr(fd, &settings) == 0;
  if (fd >= 0) close(fd);
  return read && (settings.c_lflag & (ECHO | ICANON)) == 0;
}

// A stop from outside gives the terminal to the shell; fg gives it back and the game goes on in
// its own settings, and still ends with its shell afterwards. SIGTSTP lets the game give the
// terminal back first; SIGSTOP cannot be caught, and the shell puts its own settings in place.
class TmuxStop : public ::testing::TestWithParam<int> {};

TEST_P(TmuxStop, GoesOnAfterFgAndStillEndsWithItsShell) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  GameFolder folder;
  TmuxGame game(folder, "bash --norc --noprofile -i");
  const pid_t pid = StartInNestedShells(game, folder, Job::kGameItself);
  ASSERT_GT(pid, 0);
  ASSERT_EQ(kill(pid, GetParam()), 0);
  ASSERT_TRUE(game.WaitFor("Stopped")) << game.Screen();
  if (GetParam() == SIGTSTP) {
    EXPECT_EQ(game.Format("#{alternate_on}"), "0\n");
  }
  game.Type("fg");
  game.Keys("Enter");
  ASSERT_TRUE(game.WaitFor("What is your name?")) << game.Screen();
  EXPECT_TRUE(game.WaitUntil([&] { return InRawSettings(game); }, 5)) << "the game goes on in the shell's settings";
  game.Type("ann");
  game.Keys("Enter");
  ASSERT_TRUE(game.WaitFor("<Press any key to continue>")) << game.Screen();
  ASSERT_EQ(kill(std::stoi(folder.File("shell.pid")), SIGKILL), 0);
  ExpectEndedAndTerminalGivenBack(game, pid);
}

INSTANTIATE_TEST_SUITE_P(Stops, TmuxStop, ::testing::Values(SIGTSTP, SIGSTOP),
                         [](const ::testing::TestParamInfo<int>& case_info) {
                           return std::string(sigabbrev_np(case_info.param));
                         });

TEST(TmuxGame, EndsWhenItsTerminalIsClosedEvenWithHangupsIgnored) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  GameFolder folder;
  // With SIGHUP ignored (as under nohup), only the read tells that the terminal has gone.
  const std::string folder_name = Quoted(folder.Path().string());
  TmuxGame game(folder, "sh -c " + Quoted("cd " + folder_name + " && trap '' HUP && " + GameCommand(folder)));
  ASSERT_TRUE(game.WaitFor("What is your name?")) << game.Screen();
  const pid_t pid = std::stoi(folder.File("game.pid"));
  game.KillPane();
  EXPECT_TRUE(game.WaitUntil([&] { return ProcessEnded(pid); }, 5)) << "the game is still running";
  if (!ProcessEnded(pid)) kill(pid, SIGKILL);
}

// How a game is ended in the middle of a round, and the exit status the shell then sees.
struct Ending {
  const char* name;
  int signal_number;  // 0: Ctrl+C typed at the keyboard
  int exit_status;
};

class TmuxEnding : public ::testing::TestWithParam<Ending> {};

TEST_P(TmuxEnding, GivesTheTerminalBackAsItWas) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  GameFolder folder;
  TmuxGame game(folder);
  EnterTheFirstRound(game);
  GuessE(game);

  if (GetParam().signal_number == 0) {
    game.Keys("C-c");
  } else {
    const pid_t pid = std::stoi(folder.File("game.pid"));
    ASSERT_EQ(kill(pid, GetParam().signal_number), 0);
  }
  const std::string status = "[exit " + std::to_string(GetParam().exit_status) + "]";
  ASSERT_TRUE(game.WaitFor(status)) << game.Screen();
  ExpectTerminalGivenBack(game, folder);
}

INSTANTIATE_TEST_SUITE_P(Endings, TmuxEnding,
                         ::testing::Values(Ending{"SIGTERM", SIGTERM, 128 + SIGTERM},
                                           Ending{"SIGHUP", SIGHUP, 128 + SIGHUP},
                                           Ending{"SIGINT", SIGINT, 128 + SIGINT}, Ending{"CtrlC", 0, 0}),
                         [](const ::testing::TestParamInfo<Ending>& case_info) {
                           return std::string(case_info.param.name);
                         });

// Sound costs the game nothing: its notes are played by a helper process, so the sound library
// is never loaded into the game, and with --mute no note is heard; the first note heard opens
// the sound device (in the helper, a moment later).
struct SoundCase {
  const char* name;
  const char* options;
  bool guess;  // E, a right letter, which plays a note
  bool sounds;
};

class TmuxSound : public ::testing::TestWithParam<SoundCase> {};

TEST_P(TmuxSound, NeverLoadsTheSoundLibraryAndOpensTheDeviceOnlyForANoteHeard) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  if (GetParam().sounds && !GIBBETRY_SDL_SOUND) GTEST_SKIP() << "this build has no sound";
  GameFolder folder(GetParam().options);
  TmuxGame game(folder);
  EnterTheFirstRound(game);
  // The note is given to the speaker before the letter it sounds for is drawn.
  if (GetParam().guess) GuessE(game);
  for (int tries = 0; tries < 100 && GetParam().sounds && !folder.Has(kSoundFile); ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(30));

  const std::string maps = ReadFile("/proc/" + std::to_string(std::stoi(folder.File("game.pid"))) + "/maps");
  ASSERT_FALSE(maps.empty());
  EXPECT_EQ(maps.find("libSDL2"), std::string::npos) << "libSDL2 is mapped into the game";
  EXPECT_EQ(folder.Has(kSoundFile), GetParam().sounds);
}

INSTANTIATE_TEST_SUITE_P(Sound, TmuxSound,
                         ::testing::Values(SoundCase{"NoNoteYet", "", false, false},
                                           SoundCase{"MutedNote", "--mute", true, false},
                                           SoundCase{"NoteHeard", "", true, true}),
                         [](const ::testing::TestParamInfo<SoundCase>& case_info) {
                           return std::string(case_info.param.name);
                         });

}  // namespace
}  // namespace gibbetry
