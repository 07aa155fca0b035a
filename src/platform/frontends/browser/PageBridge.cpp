// SPDX-License-Identifier: GPL-2.0-or-later
// Every call between the game's WebAssembly and the page: the page's functions that the game
// calls (EM_JS, each calling a method of GibbetryPage in page/gibbetry-page.js), and the game's
// functions that the page calls (EMSCRIPTEN_KEEPALIVE, exported by the build under these names).
#include "platform/frontends/browser/PageBridge.h"

#include <emscripten.h>

#include "platform/frontends/browser/BrowserFrontEnd.h"
#include "platform/frontends/browser/PageKeys.h"

// --- The page's side. The bodies are JavaScript, which the C++ formatter would mangle.
// clang-format off
EM_ASYNC_JS(void, page_load_files, (const char* folder), { await GibbetryPage.loadFiles(UTF8ToString(folder)); });
EM_JS(double, page_seed, (), { return GibbetryPage.seed(); });
EM_ASYNC_JS(void, page_play_again, (int exit_status, const char* failed_file, const char* reason),
            { await GibbetryPage.playAgain(exit_status, UTF8ToString(failed_file), UTF8ToString(reason)); });
EM_JS(void, page_word_list_result, (int status, const char* out, const char* err),
      { GibbetryPage.wordListResult(status, UTF8ToString(out), UTF8ToString(err)); });

EM_JS(int, page_next_key, (), { return GibbetryPage.nextKey(); });
EM_ASYNC_JS(void, page_wait, (double milliseconds), { await GibbetryPage.wait(milliseconds); });
EM_JS(int, page_stop_requested, (), { return GibbetryPage.stopRequested ? 1 : 0; });
EM_JS(void, page_show, (const std::uint8_t* rgba, const int* spans, int span_count, int cursor_row, int cursor_column,
                        std::uint32_t cursor_rgb),
      { GibbetryPage.show(HEAPU8.subarray(rgba, rgba + 640 * 350 * 4), HEAP32.slice(spans >> 2, (spans >> 2) + 2 * span_count),
                          cursor_row, cursor_column, cursor_rgb); });
EM_JS(void, page_facts, (const char* json), { GibbetryPage.gameFacts(JSON.parse(UTF8ToString(json))); });
EM_JS(void, page_finished, (), { GibbetryPage.finished(); });

// Bytes and a length, since a printout may hold a zero byte.
EM_JS(void, page_print, (const char* utf8, std::size_t length),
      { GibbetryPage.print(new TextDecoder().decode(HEAPU8.subarray(utf8, utf8 + length))); });
// 1 when the lock was free and is now held, 0 when another tab holds it.
EM_ASYNC_JS(int, page_try_lock, (const char* folder, const char* name),
            { return await GibbetryPage.tryLock(UTF8ToString(folder), UTF8ToString(name)) ? 1 : 0; });
EM_JS(void, page_unlock, (const char* name), { GibbetryPage.unlock(UTF8ToString(name)); });
EM_JS(void, web_audio_play, (double start_s, double frequency_hz, double sounding_s),
      { GibbetryPage.speaker.play(start_s, frequency_hz, sounding_s); });
EM_JS(void, web_audio_silence, (), { GibbetryPage.speaker.silence(); });
EM_JS(void, web_audio_set_muted, (int muted), { GibbetryPage.setMuted(muted !== 0); });
EM_JS(int, web_audio_muted, (), { return GibbetryPage.speaker.muted ? 1 : 0; });
// clang-format on

namespace gibbetry::page {

namespace {
WordListMade (*word_list_answer)(const std::string&, const std::string&, const std::string&) = nullptr;
std::string (*word_list_check)(const std::string&, const std::string&) = nullptr;
}  // namespace

void LoadFiles(const std::string& folder) { page_load_files(folder.c_str()); }
double Seed() { return page_seed(); }
void PlayAgain(int exit_status, const std::string& failed_file, const std::string& reason) {
  page_play_again(exit_status, failed_file.c_str(), reason.c_str());
}

int NextKey() { return page_next_key(); }
void Wait(double milliseconds) { page_wait(milliseconds); }
bool StopRequested() { return page_stop_requested() != 0; }
void Show(const std::uint8_t* rgba, const int* spans, int span_count, int cursor_row, int cursor_column,
          std::uint32_t cursor_rgb) {
  page_show(rgba, spans, span_count, cursor_row, cursor_column, cursor_rgb);
}
void ShowFacts(const std::string& json) { page_facts(json.c_str()); }
void Finished() { page_finished(); }

void Print(std::string_view utf8) { page_print(utf8.data(), utf8.size()); }
bool TryLock(const std::string& folder, const std::string& name) {
  return page_try_lock(folder.c_str(), name.c_str()) != 0;
}
void Unlock(const std::string& name) { page_unlock(name.c_str()); }
void PlayNote(double start_s, double frequency_hz, double sounding_s) {
  web_audio_play(start_s, frequency_hz, sounding_s);
}
void SilenceNotes() { web_audio_silence(); }
void SetMuted(bool muted) { web_audio_set_muted(muted ? 1 : 0); }
bool Muted() { return web_audio_muted() != 0; }

void AnswerWordListRequests(WordListMade (*make)(const std::string& folder, const std::string& text_name,
                                                 const std::string& word_file)) {
  word_list_answer = make;
}

void AnswerWordListChecks(std::string (*check)(const std::string& folder, const std::string& name)) {
  word_list_check = check;
}

}  // namespace gibbetry::page

// --- The game's side.
extern "C" {

// The key code of a browser key press packed for the page's queue, or -1 for a key the game
// does not take (the browser keeps its own action for those).
EMSCRIPTEN_KEEPALIVE int gibbetry_page_key(const char* code, const char* key, int shift, int ctrl, int alt, int meta) {
  const auto press = gibbetry::KeyForPageKey(code, key, {shift != 0, ctrl != 0, alt != 0, meta != 0});
  return press ? gibbetry::PackPageKey(*press) : -1;
}

// The text rows last shown, as `--text-dump` writes them; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* gibbetry_page_text() {
  static std::string text;
  text = gibbetry::ShownText();
  return text.c_str();
}

// Makes a word list file from the text file `text_name` in `folder`, as `word_file`; the page is
// given the status and both message texts.
EMSCRIPTEN_KEEPALIVE void gibbetry_make_word_list(const char* folder, const char* text_name, const char* word_file) {
  const gibbetry::page::WordListMade made = gibbetry::page::word_list_answer(folder, text_name, word_file);
  page_word_list_result(made.status, made.out.c_str(), made.err.c_str());
}

// Why the game would refuse the word list file `name` of `folder` as it stands, or "" when it
// would play from it; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* gibbetry_word_list_problem(const char* folder, const char* name) {
  static std::string problem;
  problem = gibbetry::page::word_list_check(folder, name);
  return problem.c_str();
}

}  // extern "C"
