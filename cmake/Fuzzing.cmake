# libFuzzer targets. With GIBBETRY_FUZZ=ON, gibbetry_add_fuzzer builds a target as a libFuzzer
# executable with AddressSanitizer and UndefinedBehaviorSanitizer. libFuzzer is guided by the
# coverage of the code under test, so the whole build must be compiled for it: configure with
# clang and CMAKE_CXX_FLAGS holding -fsanitize=fuzzer-no-link,address,undefined, as scripts/fuzz
# does.
option(GIBBETRY_FUZZ "Build the libFuzzer targets (clang, with the whole build instrumented)" OFF)

set(GIBBETRY_FUZZ_SANITIZERS -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all)

if(GIBBETRY_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "GIBBETRY_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++-14")
  endif()
  if(NOT CMAKE_CXX_FLAGS MATCHES "fuzzer-no-link")
    message(FATAL_ERROR "GIBBETRY_FUZZ needs the code under test instrumented: configure with "
                        "-DCMAKE_CXX_FLAGS='-fsanitize=fuzzer-no-link,address,undefined' (scripts/fuzz does)")
  endif()
endif()

# gibbetry_add_fuzzer(NAME FUNCTION F LIBS lib...): an executable whose libFuzzer entry hands
# every input to the function gibbetry::fuzz::F(std::string_view).
function(gibbetry_add_fuzzer name)
  cmake_parse_arguments(ARG "" "FUNCTION" "LIBS" ${ARGN})
  set(FUZZ_FUNCTION ${ARG_FUNCTION})
  set(entry ${CMAKE_CURRENT_BINARY_DIR}/${name}_entry.cpp)
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/LibFuzzerEntry.cpp.in ${entry} @ONLY)
  add_executable(${name} ${entry})
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${GIBBETRY_FUZZ_SANITIZERS})
  target_link_options(${name} PRIVATE ${GIBBETRY_FUZZ_SANITIZERS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
endfunction()
