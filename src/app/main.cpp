// SPDX-License-Identifier: GPL-2.0-or-later
// Gibbetry: the hangman game on an emulated EGA PC.
#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Launch.h"
#include "game/RunGame.h"
#include "platform/machine/StandardDescriptors.h"
#include "platform/machine/StandardOutput.h"
#include "platform/machine/WriteSignals.h"
#include "platform/text/UserMessage.h"

#ifndef GIBBETRY_VERSION
#define GIBBETRY_VERSION "unknown"
#endif

int main(int argc, char** argv) {
  gibbetry::OpenClosedStandardDescriptors();
  // A full disk or a file size limit must reach the game as a write error, and a printer
  // spooler that goes away as a device error, never as a signal that kills the process.
  gibbetry::LetWritesPastTheSizeLimitFail();
  std::signal(SIGPIPE, SIG_IGN);

  gibbetry::CommandLine line;
  try {
    line = gibbetry::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::invalid_argument& failure) {
    gibbetry::TellUser(failure.what());
    return 2;
  }
  if (line.show_help) {
    std::fputs(gibbetry::UsageText().c_str(), stdout);
    return gibbetry::FinishStandardOutput(gibbetry::TellUser);
  }
  if (line.show_version) {
    std::fputs("gibbetry " GIBBETRY_VERSION "\n", stdout);
    return gibbetry::FinishStandardOutput(gibbetry::TellUser);
  }
  return gibbetry::Launch(line, [](gibbetry::ConsoleServices& console, gibbetry::DeviceServices& devices) {
    gibbetry::RunGame(console, devices);
  });
}
