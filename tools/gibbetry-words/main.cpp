#include <iostream>
#include <string>
#include <vector>

#include "WordTool.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return gibbetry::RunWordTool(arguments, std::cout, std::cerr);
}
