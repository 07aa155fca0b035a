// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/CommandLine.h"

#include <getopt.h>

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string_view>

#include "platform/frontends/FrontEndTable.h"
#include "platform/machine/GetoptArguments.h"

namespace gibbetry {

namespace {

// Turns the program's arguments into a CommandLine and builds the help text; anything wrong ends
// the parse with std::invalid_argument. ParseCommandLine loops over getopt_long, whose results
// live in the globals optind, optarg and optopt, so the helpers that read them have to run before
// the next call. A value is checked as its option is read, while rules that join several options
// wait until the loop is over, which makes the order of the options irrelevant to them. The front
// ends named in messages and help come from the FrontEnds() table.
template <class Number>
Number ParseNumber(std::string_view option, std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be used up: "12x" stops at the x and is refused, and so is "4294967296"
  // for a 32-bit seed, which from_chars reports as out of range. from_chars skips no leading space
  // and takes no plus sign.
  if (error != std::errc{} || end != text.data() + text.size() || text.empty())
    throw std::invalid_argument("--" + std::string(option) + " needs a number, not \"" + std::string(text) + "\"");
  return value;
}

// The names --video= takes, for messages: "sdl, terminal or headless".
std::string VideoNames() {
  std::string names;
  for (const FrontEndEntry& entry : FrontEnds()) names += std::string(entry.name) + ", ";
  // Each name has left ", " behind it, and the last of these becomes " or ": "sdl, terminal, "
  // turns into "sdl, terminal or ". With an empty table there is nothing to replace, and size() -
  // 2 would wrap around.
  if (!names.empty()) names.replace(names.size() - 2, 2, " or ");
  return names + std::string(kHeadlessVideo);
}

std::string ParseVideo(const std::string& value) {
  // Tested apart from the table, so a headless run can be asked for whatever front ends the build
  // has, even none.
  if (value == kHeadlessVideo) return value;
  for (const FrontEndEntry& entry : FrontEnds())
    if (entry.name == value) return value;
  throw std::invalid_argument("--video takes " + VideoNames() + ", not \"" + value + "\"");
}

// getopt_long's codes for the options without a short form.
enum OptionCode : int {
  // Starts above every character code, so that no long option can be mistaken for 'h' or for the
  // ':' and '?' that getopt_long returns on errors.
  kVersion = 256,
  kFullscreen,
  kMute,
  kVideo,
  kDir,
  kSeed,
  kScale,
  kPrinter,
  kKeys,
  kKeysFile,
  kMaxSeconds,
  kScreenshot,
  kTextDump,
  kSoundLog,
};

// With a null third field getopt_long returns the fourth, which the switch in ParseCommandLine
// then handles. The entry of nulls ends the table and has to stay last.
constexpr option kOptions[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, kVersion},
    {"fullscreen", no_argument, nullptr, kFullscreen},
    {"mute", no_argument, nullptr, kMute},
    {"video", required_argument, nullptr, kVideo},
    {"dir", required_argument, nullptr, kDir},
    {"seed", required_argument, nullptr, kSeed},
    {"scale", required_argument, nullptr, kScale},
    {"printer", required_argument, nullptr, kPrinter},
    {"keys", required_argument, nullptr, kKeys},
    {"keys-file", required_argument, nullptr, kKeysFile},
    {"max-seconds", required_argument, nullptr, kMaxSeconds},
    {"screenshot", required_argument, nullptr, kScreenshot},
    {"text-dump", required_argument, nullptr, kTextDump},
    {"sound-log", required_argument, nullptr, kSoundLog},
    {nullptr, 0, nullptr, 0},
};

// The message for what getopt_long refused: `code` is ':' for a value missing and '?' for the
// rest, with optopt naming the option it knew, or 0; `argument` is the argument at fault.
std::string OptionProblem(int code, std::string_view argument) {
  const bool long_form = argument.rfind("--", 0) == 0;
  // A long name is cut before its value, so --mute=1 is shown as --mute; without an equals sign
  // find gives npos and the whole text is kept. A short option is named from optopt.
  const std::string name =
      long_form ? std::string(argument.substr(0, argument.find('='))) : "-" + std::string(1, static_cast<char>(optopt));
  if (code == ':') return name + " needs a value (try --help)";
  // An option that getopt_long knew, refused for something other than a missing value, was given
  // one it does not take, as in --mute=1. For an unknown long name optopt is 0.
  if (long_form && optopt != 0) return name + " takes no value (try --help)";
  return "unknown option \"" + name + "\" (try --help)";
}

// getopt_long also takes a unique abbreviation of a long name (--vid for --video); the game's
// options are a fixed contract for scripts, so only whole names are taken. `next` is getopt's
// optind after it read `taken`, whose value, when given apart, was the argument before `next`.
void RefuseAbbreviation(const option& taken, char* const* argv, int next) {
  // Pointers are compared here, not texts. For "--dir x" optarg is the very pointer argv[next -
  // 1], so the option stands one place earlier; for "--dir=x" it points into the option's own
  // argument, after the equals sign.
  const bool value_apart = taken.has_arg == required_argument && optarg == argv[next - 1];
  const std::string_view written = argv[next - (value_apart ? 2 : 1)];
  // In "--video=sdl" the equals sign is at 7, so 5 characters after the dashes are taken: "video".
  // Without one, npos - 2 is still far beyond the end, and substr stops at the end of the text.
  const std::string_view name = written.substr(2, written.find('=') - 2);
  if (name != taken.name)
    throw std::invalid_argument("unknown option \"" + std::string(written.substr(0, written.find('='))) +
                                "\" (try --help)");
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  // getopt_long takes the options as GNU programs do: --opt=ARG or --opt ARG, and -- before
  // arguments that only look like options; scanning stops at the first other argument, which is
  // refused.
  std::vector<char*> argv = StartGetopt("gibbetry", arguments);
  // The last element of argv is not counted as an argument.
  const int argc = static_cast<int>(argv.size() - 1);

  CommandLine line;
  bool max_seconds_given = false;  // a bound of the headless clock, which no other front end has
  for (;;) {
    // getopt_long sets the index for long options only. It stays -1 for -h, which has no name to
    // check for abbreviation.
    int index = -1;
    // The plus sign stops the scan at the first argument that is not an option instead of moving
    // it to the end. The colon silences getopt_long's own messages and makes a missing value come
    // back as ':', which OptionProblem tells apart.
    const int code = getopt_long(argc, argv.data(), "+:h", kOptions, &index);
    if (code == -1) break;
    if (index >= 0) RefuseAbbreviation(kOptions[index], argv.data(), optind);
    // optarg is set only for the options that take a value.
    const std::string value = optarg != nullptr ? optarg : "";
    // An option given twice keeps its last value: --seed=1 --seed=2 leaves 2. Each value is still
    // checked in its turn, so a bad first one is refused even when a good one follows.
    switch (code) {
      case 'h': line.show_help = true; break;
      case kVersion: line.show_version = true; break;
      case kFullscreen: line.front_end.fullscreen = true; break;
      case kMute: line.front_end.mute = true; break;
      case kVideo: line.video = ParseVideo(value); break;
      case kDir:
        // "--dir=" has a value as far as getopt_long is concerned, only an empty one, so it has to
        // be caught here.
        if (value.empty()) throw std::invalid_argument("--dir needs a folder");
        line.folder = value;
        break;
      case kSeed: line.seed = ParseNumber<std::uint32_t>("seed", value); break;
      case kScale:
        line.front_end.scale = ParseNumber<int>("scale", value);
        if (line.front_end.scale < 1 || line.front_end.scale > 16) throw std::invalid_argument("--scale takes 1 to 16");
        break;
      case kPrinter:
        if (value.empty()) throw std::invalid_argument("--printer needs a file, or lp");
        line.printer = value;
        break;
      case kKeys: line.keys = value; break;
      case kKeysFile: line.keys_file = value; break;
      case kMaxSeconds:
        line.max_seconds = ParseNumber<double>("max-seconds", value);
        // from_chars reads "inf" and "nan" as valid doubles. The finite test is what stops them; a
        // comparison with 0 alone would let both through.
        if (!std::isfinite(line.max_seconds) || line.max_seconds <= 0)
          throw std::invalid_argument("--max-seconds takes a positive number of seconds");
        // max_seconds holds a default when the option is absent, so its value cannot show whether
        // it was given. The flag also catches the default typed out by hand.
        max_seconds_given = true;
        break;
      case kScreenshot: line.screenshot = value; break;
      case kTextDump: line.text_dump = value; break;
      case kSoundLog: line.sound_log = value; break;
      default: throw std::invalid_argument(OptionProblem(code, argv[optind - 1]));
    }
  }
  // Whatever the scan stopped at, or what follows "--", is refused, since the program takes
  // options only. A "--" with nothing after it passes.
  if (optind < argc) throw std::invalid_argument("unknown argument \"" + std::string(argv[optind]) + "\" (try --help)");
  if (line.keys && line.keys_file) throw std::invalid_argument("give --keys or --keys-file, not both");
  // Presence counts, not content: an empty --keys= is a headless option too. With no --video at
  // all Headless() is false, so these options need --video=headless spelled out.
  const bool headless_only =
      line.keys || line.keys_file || max_seconds_given || line.screenshot || line.text_dump || line.sound_log;
  if (headless_only && !line.Headless())
    throw std::invalid_argument(
        "--keys, --keys-file, --max-seconds, --screenshot, --text-dump and --sound-log need --video=headless");
  // Only the exact text "lp" means the spooler. "./lp" passes and is later opened as a file.
  if (line.printer == kSpoolerPrinter && line.Headless())
    throw std::invalid_argument(
        "a headless run prints to a file, not to the spooler: give --printer=FILE (./lp for a file named lp)");
  return line;
}

std::string UsageText() {
  std::string front_ends;
  for (const FrontEndEntry& entry : FrontEnds()) {
    std::string line = "  " + std::string(entry.name);
    // Pads the name to the column where the option descriptions below start. resize would also
    // cut, so a name longer than 20 characters would lose its end.
    line.resize(22, ' ');
    front_ends += line + std::string(entry.summary) + "\n";
  }
  if (front_ends.empty()) front_ends = "  none: this build plays headless runs only\n";
  // The raw text is printed as it stands, spaces included. An option added to kOptions has to be
  // described here by hand, while the front ends and the default time bound fill themselves in.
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
  -h, --help          show this help and exit
  --version           show the version and exit
An option's value follows it after = or as the next argument (--dir FOLDER).

Front ends of this build, in the order they are tried:
)" + front_ends +
         R"(
Headless runs (--video=headless), for tests and scripted sessions:
  --keys=SCRIPT       the keys to press, as in ann{Enter}e{wait:2}{Esc}{stop}:
                      characters, keys named in braces, waits; the whole syntax
                      is in docs/headless.md of Gibbetry's source
  --keys-file=FILE    the script from a file or pipe (line ends are ignored)
  --max-seconds=S     bound on virtual time (default )" +
         std::to_string(kDefaultMaxSeconds) + R"(); passing it exits 3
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
