// SPDX-License-Identifier: GPL-2.0-or-later
// The high-score key may be served between any two steps of the quit's update, and its display
// reads the file into the table. Served just before the save opens the file, it must cost
// neither the file nor the table shown next the score that was just inserted.
#include <gtest/gtest.h>

#include <functional>

#include "GameFiles.h"
#include "highscores/HighScoreFile.h"
#include "platform/frontends/headless/HeadlessRun.h"
#include "screens/ErrorScreen.h"

namespace gibbetry {
namespace {

using testing_support::Entries;
using testing_support::EntriesWithScores;
using testing_support::HighScoreFileBytes;
using testing_support::TableOf;
using testing_support::TestFolder;

// Passes every call on, and runs `before_output_open` when a file is opened for output, just
// where the machine would serve a pending hot key.
class InterruptingDevices final : public DeviceServices {
 public:
  // Keeps only a reference to the wrapped devices, which must outlive this object; the callback is
  // moved in and owned here.
  InterruptingDevices(DeviceServices& inner, std::function<void()> before_output_open)
      : inner_(inner), before_output_open_(std::move(before_output_open)) {}

  void PlayMusic(std::string_view music) override { inner_.PlayMusic(music); }
  void PrintToPrinter(std::string_view text, LineEnding ending) override { inner_.PrintToPrinter(text, ending); }
  void PrintToPrinter(std::int16_t number, LineEnding ending) override { inner_.PrintToPrinter(number, ending); }
  // The one call that does more than forward. The callback runs before the inner open, while the
  // file still holds its old contents. The exchange empties the member before the call, so the
  // callback runs at most once, and an output open made from inside it would go straight through
  // instead of recursing. Opens in other modes, such as those for reading, never trigger it.
  void OpenFile(std::string_view name, int channel, FileMode mode) override {
    if (mode == FileMode::kOutput && before_output_open_) std::exchange(before_output_open_, nullptr)();
    inner_.OpenFile(name, channel, mode);
  }
  void CloseAllFiles() override { inner_.CloseAllFiles(); }
  std::string ReadLine(int channel) override { return inner_.ReadLine(channel); }
  std::string ReadTextField(int channel) override { return inner_.ReadTextField(channel); }
  std::int16_t ReadNumberField(int channel) override { return inner_.ReadNumberField(channel); }
  void WriteLine(int channel, std::string_view text) override { inner_.WriteLine(channel, text); }
  void WriteLine(int channel, std::int16_t number) override { inner_.WriteLine(channel, number); }
  bool AtEndOfFile(int channel) override { return inner_.AtEndOfFile(channel); }
  std::vector<std::string> ReadLines(int channel, int most) override { return inner_.ReadLines(channel, most); }
  void WriteLines(int channel, const std::vector<std::string>& lines) override { inner_.WriteLines(channel, lines); }
  bool FileExists(std::string_view name) override { return inner_.FileExists(name); }
  // Locks are taken on the wrapped devices and the guard is handed back unchanged, so its lifetime
  // stays with the caller.
  std::unique_ptr<FileLockGuard> LockFile(std::string_view name, WaitingNotice notice) override {
    return inner_.LockFile(name, notice);
  }
  std::unique_ptr<FileLockGuard> LockFileIfPossible(std::string_view name, WaitingNotice notice) override {
    return inner_.LockFileIfPossible(name, notice);
  }
  // The handler is installed in the wrapped devices, where the errors raised through this class
  // also go.
  void SetErrorTrap(std::function<void()> handler) override { inner_.SetErrorTrap(std::move(handler)); }
  int ErrorNumber() override { return inner_.ErrorNumber(); }
  std::int32_t ErrorLine() override { return inner_.ErrorLine(); }
  std::string ErrorFileName() override { return inner_.ErrorFileName(); }
  void RaiseError(int number, std::string detail, std::string file_name) override {
    inner_.RaiseError(number, std::move(detail), std::move(file_name));
  }
  void RetryFailedStep() override { inner_.RetryFailedStep(); }
  void EndProgram() override { inner_.EndProgram(); }
  void RestartProgram() override { inner_.RestartProgram(); }

 private:
  DeviceServices& inner_;
  // Empty once it has run, which is what the test in OpenFile relies on.
  std::function<void()> before_output_open_;
};

// Runs a complete update on a real file, with a read of that same file forced in between the
// insertion and the save. If that read replaced the table being saved, the old scores would be
// written back and NEW would be lost.
TEST(UpdateInterrupted, DisplayReadJustBeforeTheSaveLosesNothing) {
  TestFolder folder;
  const Entries before = EntriesWithScores({"50", "40", "30", "20", "10", "9", "8", "7", "6", "5"});
  WriteHighScores(folder, before);
  HighScoreTable after_update;
  HeadlessOptions options;
  RunHeadless(folder.Path(), options, [&](ConsoleServices& console, DeviceServices& machine) {
    // The callback needs the game, but the game needs the devices when it is constructed. The
    // pointer breaks this circle: the lambda captures it by reference and follows it only when an
    // output file is opened, so it must be set before the update starts.
    Game* running = nullptr;
    InterruptingDevices devices(machine, [&] { ReadHighScoresToEnd(*running); });
    Game game(console, devices);
    running = &game;
    UpdateHighScores(game, "NEW", 45);
    // The game lives only inside this routine, so its table is copied out for the checks below.
    after_update = game.highScores;
  });
  // 45 goes in below the 50, every entry from B on moves down one place, and J with its 5 drops
  // out.
  const Entries expected = {{"A", "50"}, {"NEW", "45"}, {"B", "40"}, {"C", "30"}, {"D", "20"},
                            {"E", "10"}, {"F", "9"},    {"G", "8"},  {"H", "7"},  {"I", "6"}};
  // The file and the table in memory are checked separately, since a correct save could still
  // leave the older scores in the table shown next.
  EXPECT_EQ(folder.Read(kHighScoreFileName), HighScoreFileBytes(expected));
  EXPECT_EQ(after_update.entries, TableOf(expected).entries);
}

}  // namespace
}  // namespace gibbetry
