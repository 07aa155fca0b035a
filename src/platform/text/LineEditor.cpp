// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/text/LineEditor.h"

#include <algorithm>

namespace gibbetry {
namespace {

struct CellPosition {
  int row = 1;
  int column = 1;
};

// One line being typed: the text, the edit point and where the line starts on the screen.
// The line is laid out from its start position left to right and row after row.
class EditedLine {
 public:
  explicit EditedLine(TextScreen& screen) : screen_(screen) {
    // Row 25 lies below the scrolling area: a wrap pending there is taken at once, and a line
    // that starts there is kept to the rest of that row.
    if (screen_.Row() == kTextRows && screen_.Column() == kPendingWrapColumn) screen_.NewLine();
    start_row_ = screen_.Row();
    start_column_ = screen_.Column();
    if (start_row_ == kTextRows)
      capacity_ = std::min(capacity_, static_cast<std::size_t>(kTextColumns - start_column_ + 1));
  }

  // Applies one key; false when the key was Enter and the line is finished.
  bool Apply(KeyPress key) {
    if (key.IsExtended()) {
      ApplyExtended(key.scan);
    } else if (key.code == keycode::kEnter) {
      Finish();
      return false;
    } else if (key.code == keycode::kBackspace) {
      if (edit_point_ > 0) text_.erase(--edit_point_, 1);
    } else if (key.code == keycode::kEscape) {
      text_.clear();
      edit_point_ = 0;
    } else if (key.code >= ' ') {
      Type(key.code);
    }
    Redraw();
    return true;
  }

  const std::string& Text() const { return text_; }

 private:
  void ApplyExtended(std::uint8_t scan_code) {
    switch (scan_code) {
      case scan::kLeft: edit_point_ -= edit_point_ > 0 ? 1 : 0; break;
      case scan::kRight: edit_point_ += edit_point_ < text_.size() ? 1 : 0; break;
      case scan::kHome: edit_point_ = 0; break;
      case scan::kEnd: edit_point_ = text_.size(); break;
      case scan::kInsert: insert_mode_ = !insert_mode_; break;
      case scan::kDelete:
        if (edit_point_ < text_.size()) text_.erase(edit_point_, 1);
        break;
      default: break;
    }
  }

  void Type(std::uint8_t code) {
    const char byte = static_cast<char>(code);
    if (edit_point_ < text_.size() && !insert_mode_) {
      text_[edit_point_++] = byte;
    } else if (text_.size() < capacity_) {
      text_.insert(edit_point_++, 1, byte);
    }
  }

  CellPosition PositionOf(std::size_t index) const {
    const int offset = start_column_ - 1 + static_cast<int>(index);
    return {start_row_ + offset / kTextColumns, offset % kTextColumns + 1};
  }

  // Scrolls while the line runs below the scrolling area (a line on row 25 stays on its row),
  // then draws it from its start and blanks the cells that a longer earlier version covered.
  void Redraw() {
    while (!text_.empty() && PositionOf(text_.size() - 1).row > std::max(kScrollBottomRow, start_row_)) {
      screen_.ScrollUp();
      --start_row_;
    }
    for (std::size_t i = 0; i < std::max(text_.size(), shown_length_); ++i) {
      const CellPosition cell = PositionOf(i);
      screen_.PutCell(cell.row, cell.column, i < text_.size() ? static_cast<std::uint8_t>(text_[i]) : ' ');
    }
    shown_length_ = text_.size();
    PlaceCursor(edit_point_);
  }

  // The end of a line that fills its last row exactly is a pending wrap on that row, as after
  // printing, so that it causes no scroll of its own.
  void PlaceCursor(std::size_t index) {
    CellPosition cell = PositionOf(index);
    if (index == text_.size() && cell.column == 1 && (start_column_ - 1 + static_cast<int>(index)) > 0) {
      --cell.row;
      cell.column = kPendingWrapColumn;
    }
    screen_.MoveCursor(cell.row, cell.column);
  }

  void Finish() {
    PlaceCursor(text_.size());
    screen_.NewLine();
  }

  TextScreen& screen_;
  int start_row_ = 1;
  int start_column_ = 1;
  std::size_t capacity_ = kMaxLineLength;
  std::string text_;
  std::size_t edit_point_ = 0;
  std::size_t shown_length_ = 0;
  bool insert_mode_ = false;
};

bool IsBlank(char c) { return c == ' '; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string ReadEditedLine(TextScreen& screen, const std::function<KeyPress()>& next_key) {
  EditedLine line(screen);
  while (line.Apply(next_key())) {
  }
  return line.Text();
}

std::optional<std::string> ParsePromptedAnswer(std::string_view typed) {
  const std::string_view answer = TrimBlanks(typed);
  if (!answer.empty() && answer.front() == '"') {
    const std::string_view quoted = answer.substr(1);
    const std::size_t closing = quoted.find('"');
    if (closing == std::string_view::npos) return std::string(quoted);
    if (!TrimBlanks(quoted.substr(closing + 1)).empty()) return std::nullopt;
    return std::string(quoted.substr(0, closing));
  }
  if (answer.find(',') != std::string_view::npos) return std::nullopt;
  return std::string(answer);
}

}  // namespace gibbetry
