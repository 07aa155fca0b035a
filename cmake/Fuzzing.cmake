# SPDX-License-Identifier: GPL-2.0-or-later
# libFuzzer targets. With GIBBETRY_FUZZ=ON (clang only) the whole build is compiled for libFuzzer
# with AddressSanitizer and UndefinedBehaviorSanitizer (cmake/BuildSettings.cmake), and
# gibbetry_add_fuzzer links a target as a libFuzzer executable (scripts/fuzz builds them).

# gibbetry_add_fuzzer(NAME FUNCTION F LIBS lib...): an executable whose libFuzzer entry hands
# every input to the function gibbetry::fuzz::F(std::string_view).
function(gibbetry_add_fuzzer name)
  cmake_parse_arguments(ARG "" "FUNCTION" "LIBS" ${ARGN})
  set(FUZZ_FUNCTION ${ARG_FUNCTION})
  set(entry ${CMAKE_CURRENT_BINARY_DIR}/${name}_entry.cpp)
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/LibFuzzerEntry.cpp.in ${entry} @ONLY)
  add_executable(${name} ${entry})
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
endfunction()
