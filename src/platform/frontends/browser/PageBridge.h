// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The one seam between the game's WebAssembly and the page's script (page/gibbetry-page.js,
// under the name GibbetryPage): every call either way is in PageBridge.cpp, and the list of the
// game's functions that the page may call is made from that file by the build. Only the
// browser's front end and the web page's root call these; a device is handed what it needs.
namespace gibbetry::page {

// --- For the program's root.
// Fills the game's folder from the browser's storage (the default word list on a first visit).
void LoadFiles(const std::string& folder);
// The seed given as ?seed=N, or -1 for the time of day.
double Seed();
// Waits for the player to ask for another game after the program has ended; a program that
// failed on a file names it and the reason, so that the page can offer to start that file afresh.
void PlayAgain(int exit_status, const std::string& failed_file, const std::string& reason);

// --- For the front end.
// The next key the page has queued, packed (PackPageKey), or -1 when there is none.
int NextKey();
// Yields to the browser until a key, a new game asked for, or `milliseconds` (negative: no
// deadline) have passed.
void Wait(double milliseconds);
// Whether the page asked for a new game (a word list was loaded).
bool StopRequested();
// The picture's RGBA rows in `spans` (`span_count` pairs of a first row and an end row) changed
// (none when they are equal); the typing cursor is at `cursor_row` (0: none).
void Show(const std::uint8_t* rgba, const int* spans, int span_count, int cursor_row, int cursor_column,
          std::uint32_t cursor_rgb);
// What the page needs to know of the game's state, as a JSON object (see ScreenFacts).
void ShowFacts(const std::string& json);
// The program has ended; the last screen stays.
void Finished();

// --- For the devices, through the root.
// A printout's text, as UTF-8.
void Print(std::string_view utf8);
// The browser's lock of a game file, shared by the site's tabs (see TabFileLock.h).
bool TryLock(const std::string& folder, const std::string& name);
void Unlock(const std::string& name);
// The page's Web Audio voice (see WebAudioSpeaker.h).
void PlayNote(double start_s, double frequency_hz, double sounding_s);
void SilenceNotes();
void SetMuted(bool muted);
bool Muted();

// --- The page's calls into the game (the text shown is the front end's, ShownText).
// Makes a word list file from a text file of `folder` (the page's "Load from a text file..."):
// gives the exit status and the messages for standard output and standard error. Installed by
// the root, which knows how a word list is made.
struct WordListMade {
  int status = 0;
  std::string out;
  std::string err;
};
void AnswerWordListRequests(WordListMade (*make)(const std::string& folder, const std::string& text_name,
                                                 const std::string& word_file));
// Why the game would refuse the word list file `name` of `folder` as it stands, or "" when it
// would play from it (the page checks a fetched list before it keeps it). Installed by the root.
void AnswerWordListChecks(std::string (*check)(const std::string& folder, const std::string& name));

}  // namespace gibbetry::page
