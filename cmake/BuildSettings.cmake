# SPDX-License-Identifier: GPL-2.0-or-later
# The compiler settings of the project's own targets, carried by one interface target that
# gibbetry_apply_build_settings() gives to every library and executable defined below a folder.
add_library(gibbetry_build_settings INTERFACE)
target_include_directories(gibbetry_build_settings INTERFACE ${PROJECT_SOURCE_DIR}/src)
target_compile_options(gibbetry_build_settings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
  $<$<BOOL:${GIBBETRY_WERROR}>:-Werror>)
# The build folder and the source folder are left out of the programs (file names in debug
# information and messages), so that two builds of one tree in different places are alike to
# the byte, build id and all. The later map is tried first, so the build folder, which may lie
# inside the source, is named build/ there.
target_compile_options(gibbetry_build_settings INTERFACE
  -ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
# Hardened as Debian hardens its packages (dpkg-buildflags with hardening=+all): stack
# protection, checked string and memory functions, and every symbol bound at start-up with the
# relocations then made read-only; GCC and clang make position-independent programs here by
# default. The sanitizer builds leave it out: their run-time does its own checking; and so does
# the web page, which runs in the browser's sandbox and whose linker knows no relocations to
# protect. Each is added only where the caller's flags (a distribution's, say) say nothing of
# it, so that what they give (_FORTIFY_SOURCE=3, or none at all) stands as given.
if(NOT (GIBBETRY_SANITIZE OR GIBBETRY_FUZZ OR EMSCRIPTEN))
  string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
  set(given_compile_flags "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${build_type}}")
  set(given_link_flags "${CMAKE_EXE_LINKER_FLAGS} ${CMAKE_EXE_LINKER_FLAGS_${build_type}}")
  if(NOT given_compile_flags MATCHES "-f(no-)?stack-protector")
    target_compile_options(gibbetry_build_settings INTERFACE -fstack-protector-strong)
  endif()
  if(NOT given_compile_flags MATCHES "-Werror=format-security")
    target_compile_options(gibbetry_build_settings INTERFACE -Wformat -Werror=format-security)
  endif()
  if(NOT given_compile_flags MATCHES "-[DU] *_FORTIFY_SOURCE")
    target_compile_options(gibbetry_build_settings INTERFACE $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
  endif()
  if(NOT given_link_flags MATCHES "-z,(no)?relro")
    target_link_options(gibbetry_build_settings INTERFACE -Wl,-z,relro)
  endif()
  if(NOT given_link_flags MATCHES "-z,(now|lazy)")
    target_link_options(gibbetry_build_settings INTERFACE -Wl,-z,now)
  endif()
endif()
# The game leaves its flow by exceptions (ProgramControl.h), which emscripten leaves out unless
# every object is compiled for them. The web page is optimised for size across the whole program
# (-Oz, link-time): the download is most of a first visit's wait, and the game's own work per key
# is small.
if(EMSCRIPTEN)
  target_compile_options(gibbetry_build_settings INTERFACE -fexceptions -Oz -flto)
  target_link_options(gibbetry_build_settings INTERFACE -fexceptions -sDISABLE_EXCEPTION_CATCHING=0 -Oz -flto)
endif()
if(GIBBETRY_SANITIZE OR GIBBETRY_FUZZ)
  set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all)
  target_compile_options(gibbetry_build_settings INTERFACE ${sanitizers} -fno-omit-frame-pointer)
  target_link_options(gibbetry_build_settings INTERFACE ${sanitizers})
endif()
# libFuzzer is guided by the coverage of the code under test, so the whole build is compiled for
# it. The coverage hooks slow every test, the soak more than twice: the sanitizers' run of the
# suite has a build of its own.
if(GIBBETRY_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "GIBBETRY_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++-14")
  endif()
  target_compile_options(gibbetry_build_settings INTERFACE -fsanitize=fuzzer-no-link)
endif()

function(gibbetry_apply_build_settings folder)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|MODULE_LIBRARY)$")
      target_link_libraries(${target} PRIVATE gibbetry_build_settings)
    endif()
  endforeach()
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder IN LISTS subfolders)
    gibbetry_apply_build_settings(${subfolder})
  endforeach()
endfunction()

# gibbetry_front_end_wanted(OPTION FOUND NEEDS OUT): whether to build a front end whose option
# is ON, OFF or AUTO and whose NEEDS are FOUND on this machine; ON without them is an error.
function(gibbetry_front_end_wanted option found needs out)
  if(${option} STREQUAL "AUTO")
    set(${out} ${found} PARENT_SCOPE)
  elseif(${option})
    if(NOT ${found})
      message(FATAL_ERROR "${option} is ON but ${needs} not found")
    endif()
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()
