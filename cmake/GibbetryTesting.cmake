# SPDX-License-Identifier: GPL-2.0-or-later
find_package(GTest REQUIRED)
find_package(Threads REQUIRED)
include(GoogleTest)

# GoogleTest's header is parsed once, into a precompiled header that every test executable
# reuses: it saves about a second of compiling on each test source. GCC 12 then forgets that
# the headers came from the system and reports its known false alarms about the bounds of
# std::string's inlined copies (and, with the sanitizers, of std::function's members), so those
# warnings are off in the tests built with GCC.
file(WRITE ${CMAKE_BINARY_DIR}/gibbetry_gtest_pch.cpp "")
add_library(gibbetry_gtest_pch OBJECT ${CMAKE_BINARY_DIR}/gibbetry_gtest_pch.cpp)
target_link_libraries(gibbetry_gtest_pch PUBLIC GTest::gtest Threads::Threads)
target_compile_definitions(gibbetry_gtest_pch PUBLIC
  GIBBETRY_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
  GIBBETRY_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data")
# -pthread as the SDL2 flags have it, so that the tests of the window share the header too.
target_compile_options(gibbetry_gtest_pch PUBLIC -pthread
  $<$<CXX_COMPILER_ID:GNU>:-Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread -Wno-restrict
                                   -Wno-maybe-uninitialized>)
target_precompile_headers(gibbetry_gtest_pch PRIVATE <gtest/gtest.h>)
# The test sources themselves are compiled with little optimisation: GoogleTest's macros make
# large functions that -O2 spends most of the build on, while the code under test, in the
# libraries, keeps the build's own level. -Og takes about 40 % off each test source's compile
# with GCC (which needs some optimisation for _FORTIFY_SOURCE); in the sanitizers' build, where
# that hardening is off, -O0 takes 60 % off.
if(GIBBETRY_SANITIZE OR GIBBETRY_FUZZ)
  set(test_optimisation -O0)
else()
  set(test_optimisation -Og)
endif()
target_compile_options(gibbetry_gtest_pch PUBLIC $<$<NOT:$<CONFIG:Debug>>:${test_optimisation}>)
# CI's dev build compiles the game as the play preset does, with full debug information, and the
# tests with line tables only (-g1, the last -g given wins): quicker, and enough for a backtrace.
option(GIBBETRY_TESTS_LINE_TABLES_ONLY "Compile the tests with line tables only for debug information" OFF)
if(GIBBETRY_TESTS_LINE_TABLES_ONLY)
  target_compile_options(gibbetry_gtest_pch PUBLIC -g1)
endif()

# gibbetry_add_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2)
# One GoogleTest executable; its cases are registered with CTest one by one.
function(gibbetry_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} gibbetry_gtest_pch GTest::gtest_main)
  target_precompile_headers(${name} REUSE_FROM gibbetry_gtest_pch)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
