// SPDX-License-Identifier: GPL-2.0-or-later
// The yardstick of the terminal's figures: the least a program that waits for keys in a
// terminal does. It sets the terminal raw, writes a whole screen of plain text (a character in
// every cell, one cursor move a row), then blocks in read() and shows every key it gets as one
// character in the middle of the screen (a cursor move and the character). It ends when its
// terminal does.
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <string>

namespace {

void WriteAll(const std::string& text) {
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t written = write(STDOUT_FILENO, text.data() + done, text.size() - done);
    if (written <= 0) return;
    done += static_cast<std::size_t>(written);
  }
}

std::string MoveTo(int row, int column) { return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H"; }

}  // namespace

int main() {
  termios saved{};
  if (tcgetattr(STDIN_FILENO, &saved) != 0) return 1;
  termios raw = saved;
  cfmakeraw(&raw);
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0) size = winsize{25, 80, 0, 0};

  std::string screen;
  for (int row = 1; row <= size.ws_row; ++row) screen += MoveTo(row, 1) + std::string(size.ws_col, '.');
  WriteAll(screen);
  char key = 0;
  while (read(STDIN_FILENO, &key, 1) == 1) WriteAll(MoveTo(size.ws_row / 2, size.ws_col / 2) + key);
  tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  return 0;
}
