// SPDX-License-Identifier: GPL-2.0-or-later
#include "ToolOptions.h"

#include <getopt.h>

#include <string_view>

#include "platform/machine/GetoptArguments.h"

namespace gibbetry {

namespace {

// Parses one level of the command line with getopt_long and collects what it finds in a
// ToolOptions, which is returned only when every argument was understood. Flags are set as options
// are met; operands are copied once the scan ends. Anything else leaves by std::invalid_argument
// with the text to show. The code for --version lies above every char value, so it cannot collide
// with a short option's letter.
enum OptionCode : int { kVersion = 256 };

constexpr option kOptions[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
};

// The option as written, without any "=VALUE".
std::string OptionName(std::string_view written) { return std::string(written.substr(0, written.find('='))); }

}  // namespace

ToolOptions ParseToolOptions(const std::vector<std::string>& arguments, bool stop_at_operand) {
  std::vector<char*> argv = StartGetopt("gibbetry-words", arguments);
  const int argc = static_cast<int>(argv.size() - 1);

  ToolOptions options;
  for (;;) {
    // Only a long option fills this in; for -h it stays -1, which skips the whole-name check
    // below.
    int index = -1;
    const int code = getopt_long(argc, argv.data(), stop_at_operand ? "+h" : "h", kOptions, &index);
    if (code == -1) break;
    const std::string_view written = argv[optind - 1];
    // getopt_long would take a unique abbreviation (--ver); only whole names are, as in the game.
    if (index >= 0 && OptionName(written) != "--" + std::string(kOptions[index].name))
      throw std::invalid_argument("unknown option \"" + OptionName(written) + "\"");
    switch (code) {
      case 'h': options.show_help = true; break;
      case kVersion: options.show_version = true; break;
      default:
        if (written.rfind("--", 0) == 0 && optopt != 0)
          throw std::invalid_argument(OptionName(written) + " takes no value");
        throw std::invalid_argument(
            "unknown option \"" +
            (written.rfind("--", 0) == 0 ? OptionName(written) : "-" + std::string(1, static_cast<char>(optopt))) +
            "\"");
    }
  }
  // By now getopt_long has moved operands that stood among the options to the end, so everything
  // from optind on is an operand.
  for (int at = optind; at < argc; ++at) options.operands.emplace_back(argv[at]);
  return options;
}

}  // namespace gibbetry
