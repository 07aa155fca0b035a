// SPDX-License-Identifier: GPL-2.0-or-later
#include "highscores/HighScoreFile.h"
#include "highscores/HighScoreInsert.h"

#include "codec/TextCodec.h"
#include "presentation/MessageRows.h"

namespace gibbetry {

namespace {

constexpr int kReadChannel = 1;
constexpr int kSaveChannel = 2;
constexpr int kDefaultChannel = 1;

// The default file's lines, already packed: each byte is a single character's code (its value
// minus 32), so they read back through the codec as the name "NOBODY" and the score "0".
constexpr const char kDefaultNameLine[] = {'N' - 32, 'O' - 32, 'B' - 32, 'O' - 32, 'D' - 32, 'Y' - 32, '\0'};
constexpr const char kDefaultScoreLine[] = {'0' - 32, '\0'};

constexpr WaitingNotice kWaitingNotice{"Another game is saving its score: please wait...", kNoticeRow};

void ReadEntry(DeviceServices& devices, HighScoreEntry& entry) {
  entry.name = UnpackText(devices.ReadLine(kReadChannel));
  entry.score = UnpackText(devices.ReadLine(kReadChannel));
}

}  // namespace

void LoadHighScoreTable(Game& game) {
  DeviceServices& devices = game.devices;
  devices.OpenFile(kHighScoreFileName, kReadChannel, FileMode::kInput);
  for (HighScoreEntry& entry : game.highScores.entries) ReadEntry(devices, entry);
  devices.CloseAllFiles();
}

void ReadHighScoresToEnd(Game& game) {
  DeviceServices& devices = game.devices;
  devices.OpenFile(kHighScoreFileName, kReadChannel, FileMode::kInput);
  for (HighScoreEntry& entry : game.highScores.entries) {
    if (devices.AtEndOfFile(kReadChannel)) break;
    ReadEntry(devices, entry);
  }
  devices.CloseAllFiles();
}

void ReadHighScoresForDisplay(Game& game) {
  DeviceServices& devices = game.devices;
  // Under the lock, the default file that the error trap writes for a missing one can never be
  // put over the table that another game is saving. Without the lock the file is only read,
  // which its whole replacement on every save makes safe.
  const std::unique_ptr<FileLockGuard> lock = devices.LockFileIfPossible(kHighScoreFileName, kWaitingNotice);
  if (lock || devices.FileExists(kHighScoreFileName)) {
    ReadHighScoresToEnd(game);
  } else {
    game.highScores = DefaultHighScoreTable();
  }
}

void SaveHighScoreTable(Game& game) {
  DeviceServices& devices = game.devices;
  // The high-score key may be served just before the file is opened, and its display reads the
  // file into the table. The table to write is therefore taken first and put back afterwards,
  // so that a score just inserted is neither lost from the file nor from the table shown next.
  const HighScoreTable table = game.highScores;
  devices.OpenFile(kHighScoreFileName, kSaveChannel, FileMode::kOutput);
  for (const HighScoreEntry& entry : table.entries) {
    devices.WriteLine(kSaveChannel, PackText(entry.name));
    devices.WriteLine(kSaveChannel, PackText(entry.score));
  }
  devices.CloseAllFiles();
  game.highScores = table;
}

void UpdateHighScores(Game& game, const std::string& name, std::int16_t score) {
  // Another game quitting in the same folder waits here until this one has written its table,
  // and then reads it, so that neither score is lost.
  const std::unique_ptr<FileLockGuard> lock = game.devices.LockFile(kHighScoreFileName, kWaitingNotice);
  LoadHighScoreTable(game);
  InsertHighScore(game.highScores, name, score);
  SaveHighScoreTable(game);
}

HighScoreTable DefaultHighScoreTable() {
  HighScoreTable table;
  table.entries.fill(HighScoreEntry{UnpackText(kDefaultNameLine), UnpackText(kDefaultScoreLine)});
  return table;
}

void WriteDefaultHighScoreFile(Game& game) {
  DeviceServices& devices = game.devices;
  devices.CloseAllFiles();
  devices.OpenFile(kHighScoreFileName, kDefaultChannel, FileMode::kOutput);
  for (int position = 1; position <= kHighScorePositions; ++position) {
    devices.WriteLine(kDefaultChannel, kDefaultNameLine);
    devices.WriteLine(kDefaultChannel, kDefaultScoreLine);
  }
  devices.CloseAllFiles();
}

}  // namespace gibbetry
