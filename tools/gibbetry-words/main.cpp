#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "ToolLine.h"
#include "WordTool.h"
#include "platform/machine/StandardDescriptors.h"

int main(int argc, char** argv) {
  gibbetry::OpenClosedStandardDescriptors();
  try {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return gibbetry::RunWordTool(arguments, std::cout, std::cerr);
  } catch (const std::exception& failure) {
    // A fault in the tool itself, such as memory running out: said, never a crash.
    gibbetry::WriteToolLine(std::cerr, std::string("gibbetry-words: ") + failure.what());
    return 1;
  }
}
