// SPDX-License-Identifier: GPL-2.0-or-later
#include <exception>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "ToolLine.h"
#include "WordTool.h"
#include "platform/machine/StandardDescriptors.h"
#include "platform/machine/StandardOutput.h"
#include "platform/machine/WriteSignals.h"

namespace {

void SayProblem(std::string_view message) {
  gibbetry::WriteToolLine(std::cerr, "gibbetry-words: " + std::string(message));
}

}  // namespace

int main(int argc, char** argv) {
  gibbetry::OpenClosedStandardDescriptors();
  // A file size limit makes the write fail, reported, with the temporary removed.
  gibbetry::LetWritesPastTheSizeLimitFail();
  int status = 1;
  try {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    status = gibbetry::RunWordTool(arguments, std::cout, std::cerr);
  } catch (const std::exception& failure) {
    // A fault in the tool itself, such as memory running out: said, never a crash.
    SayProblem(failure.what());
  }
  // The standard streams write through stdio (they are kept in step with it), whose flush
  // tells whether the output arrived.
  const int output_status = gibbetry::FinishStandardOutput(SayProblem);
  return status != 0 ? status : output_status;
}
