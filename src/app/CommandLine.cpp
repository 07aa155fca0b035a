#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string_view>

#include "platform/frontends/FrontEndTable.h"

namespace gibbetry {

namespace {

template <class Number>
Number ParseNumber(std::string_view option, std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || text.empty())
    throw std::invalid_argument("--" + std::string(option) + " needs a number, not \"" + std::string(text) + "\"");
  return value;
}

// The names --video= takes, for messages: "sdl, terminal or headless".
std::string VideoNames() {
  std::string names;
  for (const FrontEndEntry& entry : FrontEnds()) names += std::string(entry.name) + ", ";
  if (!names.empty()) names.replace(names.size() - 2, 2, " or ");
  return names + std::string(kHeadlessVideo);
}

std::string ParseVideo(const std::string& value) {
  if (value == kHeadlessVideo) return value;
  for (const FrontEndEntry& entry : FrontEnds())
    if (entry.name == value) return value;
  throw std::invalid_argument("--video takes " + VideoNames() + ", not \"" + value + "\"");
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  for (const std::string& argument : arguments) {
    const std::string_view text(argument);
    if (text == "--help" || text == "-h") {
      line.show_help = true;
      continue;
    }
    if (text == "--version") {
      line.show_version = true;
      continue;
    }
    if (text == "--fullscreen") {
      line.front_end.fullscreen = true;
      continue;
    }
    if (text == "--mute") {
      line.front_end.mute = true;
      continue;
    }
    const std::size_t equals = text.find('=');
    if (text.rfind("--", 0) != 0 || equals == std::string_view::npos)
      throw std::invalid_argument("unknown argument \"" + argument + "\" (try --help)");
    const std::string_view name = text.substr(2, equals - 2);
    const std::string value(text.substr(equals + 1));
    if (name == "video") {
      line.video = ParseVideo(value);
    } else if (name == "dir") {
      if (value.empty()) throw std::invalid_argument("--dir needs a folder");
      line.folder = value;
    } else if (name == "seed") {
      line.seed = ParseNumber<std::uint32_t>(name, value);
    } else if (name == "scale") {
      line.front_end.scale = ParseNumber<int>(name, value);
      if (line.front_end.scale < 1 || line.front_end.scale > 16) throw std::invalid_argument("--scale takes 1 to 16");
    } else if (name == "printer") {
      if (value.empty()) throw std::invalid_argument("--printer needs a file, or lp");
      line.printer = value;
    } else if (name == "keys") {
      line.keys = value;
    } else if (name == "keys-file") {
      line.keys_file = value;
    } else if (name == "max-seconds") {
      line.max_seconds = ParseNumber<double>(name, value);
      if (!std::isfinite(line.max_seconds) || line.max_seconds <= 0)
        throw std::invalid_argument("--max-seconds takes a positive number of seconds");
    } else if (name == "screenshot") {
      line.screenshot = value;
    } else if (name == "text-dump") {
      line.text_dump = value;
    } else if (name == "sound-log") {
      line.sound_log = value;
    } else {
      throw std::invalid_argument("unknown option \"--" + std::string(name) + "\" (try --help)");
    }
  }
  if (line.keys && line.keys_file) throw std::invalid_argument("give --keys or --keys-file, not both");
  const bool headless_only = line.keys || line.keys_file || line.screenshot || line.text_dump || line.sound_log;
  if (headless_only && !line.Headless())
    throw std::invalid_argument("--keys, --keys-file, --screenshot, --text-dump and --sound-log need --video=headless");
  if (line.printer == kSpoolerPrinter && line.Headless())
    throw std::invalid_argument(
        "a headless run prints to a file, not to the spooler: give --printer=FILE (./lp for a file named lp)");
  return line;
}

std::string UsageText() {
  std::string front_ends;
  for (const FrontEndEntry& entry : FrontEnds()) {
    std::string line = "  " + std::string(entry.name);
    line.resize(22, ' ');
    front_ends += line + std::string(entry.summary) + "\n";
  }
  if (front_ends.empty()) front_ends = "  none: this build plays headless runs only\n";
  return R"(Usage: gibbetry [OPTION]...
Hangman on an emulated EGA screen, with PC-speaker tunes. The game plays in the
current folder, which must hold the word list GIBBETRY.WDS; its high scores go
to GIBBETRY.HI there.

  --dir=FOLDER        play in FOLDER instead of the current folder
  --video=KIND        play on front end KIND: one of those below, or headless;
                      by default the first below that can play here
  --seed=N            seed the random source with N instead of the time of day
  --printer=FILE|lp   append printouts to FILE, or send them to the spooler (lp)
  --scale=N           window scale (1-16)
  --fullscreen        start in fullscreen (Alt+Enter toggles)
  --mute              no sound (Alt+M toggles in the window)
  --help, --version

Front ends of this build, in the order they are tried:
)" + front_ends + R"(
Headless runs (--video=headless), for tests and scripted sessions:
  --keys=SCRIPT       the keys to press, as in ann{Enter}e{wait:2}{Esc}{stop}:
                      characters, keys named in braces, waits; the whole syntax
                      is in docs/headless.md of Gibbetry's source
  --keys-file=FILE    the script from a file or pipe (line ends in it are ignored)
  --max-seconds=S     bound on virtual time (default 36000); passing it exits 3
  --screenshot=F.png  the screen at the end, 640 x 350
  --text-dump=FILE    the 25 text rows at the end, UTF-8
  --sound-log=FILE    the notes played: start, frequency, sounding time
  --printer=FILE      the printer's output appended to FILE (not lp)

Exit status: 0 for every orderly end, 1 after a fatal error report, the error
screen or a result file that could not be written, 2 for a bad command line,
key script or folder, 3 when a headless run passes --max-seconds.
)";
}

}  // namespace gibbetry
