// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The fuzz targets. Each takes any bytes at all, runs one reader or parser of the game on them,
// and checks what must hold for every input; a broken rule ends the process through FuzzCheck,
// so that libFuzzer (or the replay test) reports it as a crash. The same functions serve the
// libFuzzer executables and the replay of the committed inputs in the ordinary test build.
#include <string_view>

namespace gibbetry::fuzz {

void FuzzTextCodec(std::string_view input);
void FuzzWordList(std::string_view input);
void FuzzHighScores(std::string_view input);
void FuzzFileReaders(std::string_view input);
void FuzzMusic(std::string_view input);
void FuzzDrawing(std::string_view input);
void FuzzKeyScript(std::string_view input);
void FuzzTerminalInput(std::string_view input);

// Ends the process with a message when a rule that must hold for every input is broken.
void FuzzCheck(bool holds, std::string_view rule);

}  // namespace gibbetry::fuzz
