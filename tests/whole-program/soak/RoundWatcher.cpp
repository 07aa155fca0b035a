// SPDX-License-Identifier: GPL-2.0-or-later
#include "RoundWatcher.h"

#include <cstring>

#include "platform/ega/Font.h"

namespace gibbetry::testing_support {

namespace {

constexpr int kMessageRow = 16;
constexpr int kLetterRow = 20;
constexpr int kPromptRow = 24;
constexpr std::string_view kPrompt = "Input letter >";
constexpr std::string_view kPlayAgain = "Press [Y] to play again";
constexpr int kKeyCodeColumn = 16;
constexpr int kKeyCodeEnd = 24;  // a three-digit code and its four spaces reach column 24
constexpr int kAlphabetColumn = 26;
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr int kAlphabetEnd = kAlphabetColumn + 25;

}  // namespace

void RoundWatcher::TakeSnapshot() {
  constexpr std::size_t kRowPixels = ega::kWidth * ega::kGlyphHeight;
  shown_rows_.resize(kTextRows);
  seen_codes_.resize(kTextRows);
  seen_pixels_.resize(kRowPixels * kTextRows);
  for (int row = 1; row <= kTextRows; ++row) {
    // What a row shows follows from its characters and its pixels alone: a row with neither
    // changed since the last look keeps its text, which spares most of the work of a look.
    std::string codes(kTextColumns, ' ');
    for (int column = 1; column <= kTextColumns; ++column)
      codes[column - 1] = static_cast<char>(machine_.Text().Cell(row, column).code);
    const std::uint8_t* pixels = machine_.Pixels().Row((row - 1) * ega::kGlyphHeight);
    std::uint8_t* seen = seen_pixels_.data() + (row - 1) * kRowPixels;
    if (codes == seen_codes_[row - 1] && std::memcmp(pixels, seen, kRowPixels) == 0) continue;
    seen_codes_[row - 1] = std::move(codes);
    std::memcpy(seen, pixels, kRowPixels);
    std::string& shown = shown_rows_[row - 1];
    shown.assign(kTextColumns, ' ');
    for (int column = 1; column <= kTextColumns; ++column)
      if (machine_.Text().Shown(row, column))
        shown[column - 1] = static_cast<char>(machine_.Text().Cell(row, column).code);
  }
}

// Every glyph that is shown has lit pixels, and a space has none: a space means nothing shown.
bool RoundWatcher::Shown(int row, int column) const { return shown_rows_[row - 1][column - 1] != ' '; }

std::string RoundWatcher::RowText(int row, int from_column, int to_column) const {
  return shown_rows_[row - 1].substr(from_column - 1, to_column - from_column + 1);
}

bool RoundWatcher::OnGameScreen() const {
  if (RowText(kPromptRow, 1, static_cast<int>(kPrompt.size())) != kPrompt) return false;
  // F1 pressed during the quit's own table puts the game screen back behind the play-again
  // question, which then stands on it: that is the quit, not a round.
  for (int row = 1; row <= kTextRows; ++row)
    if (RowText(row, 1, static_cast<int>(kPlayAgain.size())) == kPlayAgain) return false;
  return true;
}

bool RoundWatcher::AlphabetWhole() const { return RowText(kPromptRow, kAlphabetColumn, kAlphabetEnd) == kAlphabet; }

std::string RoundWatcher::StrayText(bool round_start) const {
  auto blank = [](const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; };
  for (int row = 2; row <= kTextRows; ++row) {
    if (row == kPromptRow) continue;
    // The message rows and the letters carry text during a round; at its start they are blank.
    if (!round_start && (row == kMessageRow || row == kMessageRow + 1 || row == kLetterRow)) continue;
    const std::string text = RowText(row, 1, kTextColumns);
    if (!blank(text)) return "row " + std::to_string(row) + ": \"" + text + "\"";
  }
  if (!round_start) {
    // Letters stand every other column, all on one parity.
    int parity = -1;
    for (int column = 1; column <= kTextColumns; ++column) {
      if (!Shown(kLetterRow, column)) continue;
      if (parity >= 0 && column % 2 != parity)
        return "row 20 outside the letter cells: \"" + RowText(kLetterRow, 1, kTextColumns) + "\"";
      parity = column % 2;
    }
  }
  const std::string between = RowText(kPromptRow, static_cast<int>(kPrompt.size()) + 1, kKeyCodeColumn - 1) +
                              RowText(kPromptRow, kKeyCodeEnd + 1, kAlphabetColumn - 1) +
                              RowText(kPromptRow, kAlphabetEnd + 1, kTextColumns);
  if (!blank(between)) return "row 24 outside its fields: \"" + RowText(kPromptRow, 1, kTextColumns) + "\"";
  if (round_start && !blank(RowText(kPromptRow, kKeyCodeColumn, kKeyCodeEnd)))
    return "the key-code field is not blank at a round's start";
  return {};
}

std::string RoundWatcher::ReadKeyNow() {
  std::string key = machine_.ReadKeyNow();
  TakeSnapshot();
  // The high-score table and the play-again question also look for keys; the round goes on
  // behind the table, so they leave the alphabet's state alone.
  if (!OnGameScreen()) return key;
  const bool whole = AlphabetWhole();
  const bool round_start = whole && !alphabet_was_whole_;
  alphabet_was_whole_ = whole;
  if (round_start) on_new_round_();
  if (const std::string stray = StrayText(round_start); !stray.empty()) on_stray_text_(stray);
  return key;
}

}  // namespace gibbetry::testing_support
