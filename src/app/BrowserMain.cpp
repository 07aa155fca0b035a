// SPDX-License-Identifier: GPL-2.0-or-later
// Gibbetry in a web page: the game on the shared machine, with the page as its front end. Every
// call to the page goes through the browser front end's PageBridge; this root hands the devices
// the page's side of what they need (the printer's sink, the tabs' file locks).
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "app/PageFacts.h"
#include "game/RunGame.h"
#include "platform/RuntimeError.h"
#include "platform/files/InputFile.h"
#include "platform/files/TabFileLock.h"
#include "platform/files/WordFilePath.h"
#include "platform/frontends/browser/BrowserFrontEnd.h"
#include "platform/frontends/browser/PageBridge.h"
#include "platform/machine/FileOnlyDevices.h"
#include "platform/machine/Machine.h"
#include "platform/machine/ProgramRunner.h"
#include "platform/printer/PagePrinterSink.h"
#include "platform/text/PrintableText.h"
#include "wordlist/WordListFile.h"
#include "wordlist/WordListMaking.h"

namespace {

constexpr const char* kGameFolder = "/gibbetry";

// Whether a failure on a file says that its bytes are wrong, rather than that the file is absent,
// locked or could not be stored: only such a file is offered to be started afresh.
bool SaysTheFileIsDamaged(int error_number) {
  namespace error = gibbetry::error;
  for (const int about_access :
       {error::kFileNotFound, error::kDiskFull, error::kPermissionDenied, error::kDiskNotReady, error::kPathNotFound})
    if (error_number == about_access) return false;
  return true;
}

std::optional<std::uint32_t> PageSeed() {
  const double seed = gibbetry::page::Seed();
  if (seed < 0) return std::nullopt;
  return static_cast<std::uint32_t>(seed);
}

gibbetry::FileLocker TabLocker() { return gibbetry::TabFileLocker({gibbetry::page::TryLock, gibbetry::page::Unlock}); }

// Makes a word list file from the text file `text_name` in `folder` with the rules and messages
// of `gibbetry-words make`, as `word_file`.
gibbetry::page::WordListMade MakeWordList(const std::string& folder, const std::string& text_name,
                                          const std::string& word_file) {
  gibbetry::page::WordListMade result;
  const auto line = [](std::string& messages, std::string_view text) {
    messages += gibbetry::PrintableText(text) + '\n';
  };
  std::error_code ignored;
  const std::filesystem::path previous = std::filesystem::current_path(ignored);
  std::filesystem::current_path(folder, ignored);
  gibbetry::WordListMade made;
  try {
    const gibbetry::WordFilePath path(word_file);
    gibbetry::FileOnlyDevices devices(path.folder, TabLocker());
    made = gibbetry::MakeWordListFile(devices, gibbetry::ReadWholeFile(text_name), text_name, path.name, word_file);
  } catch (const gibbetry::RuntimeError& failure) {
    made.problems.push_back("gibbetry-words: " + failure.Detail());
  }
  std::filesystem::current_path(previous, ignored);
  for (const std::string& problem : made.problems) line(result.err, problem);
  if (made.written) line(result.out, made.made);
  result.status = made.written ? 0 : 1;
  return result;
}

// Why the game would refuse the word list file `name` of `folder` as it stands, or "" when it
// would play from it.
std::string WordListProblem(const std::string& folder, const std::string& name) {
  try {
    gibbetry::FileOnlyDevices devices(folder, TabLocker());
    gibbetry::ReadWordListFile(devices, name);
  } catch (const gibbetry::RuntimeError& failure) {
    return failure.Detail();
  }
  return {};
}

}  // namespace

int main() {
  const gibbetry::Program game = [](gibbetry::ConsoleServices& console, gibbetry::DeviceServices& devices) {
    gibbetry::RunGame(console, devices);
  };
  gibbetry::page::AnswerWordListRequests(MakeWordList);
  gibbetry::page::AnswerWordListChecks(WordListProblem);
  for (;;) {
    gibbetry::page::LoadFiles(kGameFolder);
    gibbetry::PageFacts facts;
    gibbetry::BrowserFrontEnd front_end(
        [&facts](const gibbetry::ScreenView& view, std::span<const gibbetry::ega::RowSpan> changed) {
          return facts.Json(view, changed);
        });
    gibbetry::PagePrinterSink printer(gibbetry::page::Print);
    gibbetry::Machine machine(
        front_end,
        gibbetry::MachineSettings{kGameFolder, PageSeed(), {}, &printer, gibbetry::LocalTimeOfDay, TabLocker()});
    const int status = gibbetry::RunProgram(machine, front_end, game);
    const std::string failed_file =
        status != 0 && SaysTheFileIsDamaged(machine.ErrorNumber()) ? machine.ErrorFileName() : std::string();
    const std::string reason = failed_file.empty() ? std::string()
                                                   : "error " + std::to_string(machine.ErrorNumber()) + ", " +
                                                         std::string(gibbetry::ErrorMessage(machine.ErrorNumber()));
    gibbetry::page::PlayAgain(status, failed_file, reason);
  }
}
