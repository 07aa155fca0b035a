// SPDX-License-Identifier: GPL-2.0-or-later
// Builds the game's code page 437 glyph table from two console-data fonts:
//   fontconv CP865_FONT CP850_FONT OUTPUT_HEADER
#include <exception>
#include <fstream>
#include <iostream>

#include "Cp437Table.h"
#include "PsfFont.h"

// Loads both fonts, builds the table and renders the header in memory before the output is opened,
// so a bad font leaves an existing header alone; returns 2 for wrong usage and 1 for a failure.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: fontconv CP865_8x14.psf[.gz] CP850_8x14.psf[.gz] OUTPUT.h\n";
    return 2;
  }
  try {
    const fontconv::PsfFont cp865 = fontconv::ParsePsf(fontconv::ReadGzipFile(argv[1]));
    const fontconv::PsfFont cp850 = fontconv::ParsePsf(fontconv::ReadGzipFile(argv[2]));
    const std::string header = fontconv::RenderHeader(fontconv::ComposeCp437(cp865, cp850));
    std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
    out << header;
    // Closing flushes the buffer, so a write that fails late is seen by the test below.
    out.close();
    if (!out) throw std::runtime_error(std::string("cannot write ") + argv[3]);
  } catch (const std::exception& failure) {
    std::cerr << "fontconv: " << failure.what() << '\n';
    return 1;
  }
  return 0;
}
