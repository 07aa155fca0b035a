// SPDX-License-Identifier: GPL-2.0-or-later
// The yardstick of the headless figures: the least a scripted session does. It reads a key
// script file, takes each key of it (a character, or a name in braces), shows each as one
// character on an 80 x 25 text screen, and writes the screen as a text dump at the end.
// Usage: gibbetry_bare_scripted KEYS_FILE TEXT_DUMP
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  std::ifstream keys(argv[1], std::ios::binary);
  if (!keys) return 1;
  const std::string script((std::istreambuf_iterator<char>(keys)), std::istreambuf_iterator<char>());
  constexpr int kColumns = 80, kRows = 25;
  std::string screen(kColumns * kRows, ' ');
  std::size_t cell = 0;
  for (std::size_t at = 0; at < script.size(); ++at) {
    char shown = script[at];
    if (shown == '{') {
      const std::size_t close = script.find('}', at);
      if (close == std::string::npos) return 2;
      at = close;
      shown = '*';
    }
    screen[cell] = shown;
    cell = (cell + 1) % screen.size();
  }
  std::ofstream dump(argv[2], std::ios::binary);
  for (int row = 0; row < kRows; ++row) dump << screen.substr(row * kColumns, kColumns) << '\n';
  return dump ? 0 : 1;
}
