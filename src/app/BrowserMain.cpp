// SPDX-License-Identifier: GPL-2.0-or-later
// Gibbetry in a web page: the game on the shared machine, with the page as its front end.
#include <emscripten.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "WordCommands.h"
#include "game/RunGame.h"
#include "platform/RuntimeError.h"
#include "platform/frontends/browser/BrowserFrontEnd.h"
#include "platform/frontends/browser/PageKeys.h"
#include "platform/machine/Machine.h"
#include "platform/machine/ProgramRunner.h"
#include "platform/printer/PagePrinterSink.h"

// Fills the game's folder from the browser's storage (the default word list on a first visit).
EM_ASYNC_JS(void, page_load_files, (const char* folder), { await GibbetryPage.loadFiles(UTF8ToString(folder)); });
// The seed given as ?seed=N, or -1 for the time of day.
EM_JS(double, page_seed, (), { return GibbetryPage.seed(); });
// Waits for the player to ask for another game after the program has ended; a program that
// failed on a file names it and the reason, so that the page can offer to start that file afresh.
EM_ASYNC_JS(void, page_play_again, (int exit_status, const char* failed_file, const char* reason),
            { await GibbetryPage.playAgain(exit_status, UTF8ToString(failed_file), UTF8ToString(reason)); });
EM_JS(void, page_word_list_result, (int status, const char* out, const char* err),
      { GibbetryPage.wordListResult(status, UTF8ToString(out), UTF8ToString(err)); });

namespace {

constexpr const char* kGameFolder = "/gibbetry";

// Whether a failure on a file says that its bytes are wrong, rather than that the file is absent,
// locked or could not be stored: only such a file is offered to be started afresh.
bool SaysTheFileIsDamaged(int error_number) {
  namespace error = gibbetry::error;
  for (const int about_access : {error::kFileNotFound, error::kDiskFull, error::kPermissionDenied, error::kDiskNotReady,
                                 error::kPathNotFound})
    if (error_number == about_access) return false;
  return true;
}

std::optional<std::uint32_t> PageSeed() {
  const double seed = page_seed();
  if (seed < 0) return std::nullopt;
  return static_cast<std::uint32_t>(seed);
}

}  // namespace

extern "C" {

// The key code of a browser key press packed for the page's queue, or -1 for a key the game
// does not take (the browser keeps its own action for those).
EMSCRIPTEN_KEEPALIVE int gibbetry_page_key(const char* code, const char* key, int shift, int ctrl, int alt, int meta) {
  const auto press = gibbetry::KeyForPageKey(code, key, {shift != 0, ctrl != 0, alt != 0, meta != 0});
  return press ? gibbetry::PackPageKey(*press) : -1;
}

// Makes a word list file from the text file `text_name` in `folder` as `word_file`, by
// `gibbetry-words make` itself; the page is given the status and both message texts.
EMSCRIPTEN_KEEPALIVE void gibbetry_make_word_list(const char* folder, const char* text_name, const char* word_file) {
  std::ostringstream out, err;
  std::error_code ignored;
  const std::filesystem::path previous = std::filesystem::current_path(ignored);
  std::filesystem::current_path(folder, ignored);
  const int status = gibbetry::MakeWordList(text_name, word_file, out, err);
  std::filesystem::current_path(previous, ignored);
  page_word_list_result(status, out.str().c_str(), err.str().c_str());
}

}  // extern "C"

int main() {
  const gibbetry::Program game = [](gibbetry::ConsoleServices& console, gibbetry::DeviceServices& devices) {
    gibbetry::RunGame(console, devices);
  };
  for (;;) {
    page_load_files(kGameFolder);
    gibbetry::BrowserFrontEnd front_end;
    gibbetry::PagePrinterSink printer;
    gibbetry::Machine machine(front_end, gibbetry::MachineSettings{kGameFolder, PageSeed(), {}, &printer});
    const int status = gibbetry::RunProgram(machine, front_end, game);
    const std::string failed_file =
        status != 0 && SaysTheFileIsDamaged(machine.ErrorNumber()) ? machine.ErrorFileName() : std::string();
    const std::string reason = failed_file.empty() ? std::string()
                                                   : "error " + std::to_string(machine.ErrorNumber()) + ", " +
                                                         std::string(gibbetry::ErrorMessage(machine.ErrorNumber()));
    page_play_again(status, failed_file.c_str(), reason.c_str());
  }
}
