# SPDX-License-Identifier: GPL-2.0-or-later
# `cpack -G DEB` in the build folder makes a Debian package of what `cmake --install` puts in
# place, laid out as Debian's policy lays out a game, and its debug symbols package;
# dpkg-shlibdeps finds the libraries the programs link (libpng, ...) for its dependencies. SDL2
# is loaded at run time (src/platform/sdl), where dpkg-shlibdeps cannot see it, so it is named
# here: 2.0.12 is the first with every function the game calls.
set(CPACK_PACKAGE_NAME gibbetry)
set(CPACK_PACKAGE_VENDOR "The Gibbetry developers")
set(CPACK_PACKAGE_CONTACT ${GIBBETRY_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
set(CPACK_PACKAGE_DESCRIPTION
  "Guess the word before the gallows are built: a hangman game with a\n\
640 x 350, 16-colour EGA screen, PC-speaker tunes and F-keys as hot keys.\n\
It plays in a window (SDL2) or in a terminal, with 10121 common English\n\
words; gibbetry-words makes word lists of your own.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/COPYING)
# The DEB generator installs under /usr by itself; the source package keeps the tree's own paths.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${GIBBETRY_DEBIAN_REVISION})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
if(GIBBETRY_HOMEPAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${GIBBETRY_HOMEPAGE})
endif()
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The programs' debug information goes to gibbetry-dbgsym (a .ddeb), and the package gets them
# stripped: cpack does both itself, from the unstripped programs.
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_STRIP_FILES FALSE)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/FinishPackages.cmake)
set(CPACK_GIBBETRY_OBJCOPY ${CMAKE_OBJCOPY})
# The programs embed console-data's fonts (tools/fontconv), so the package names the version it
# was built with (Built-Using), as Debian's policy asks of a package that embeds another's work.
find_program(GIBBETRY_DPKG_QUERY dpkg-query)
if(GIBBETRY_DPKG_QUERY)
  execute_process(COMMAND ${GIBBETRY_DPKG_QUERY} -W -f=\${Version} console-data
                  OUTPUT_VARIABLE console_data_version RESULT_VARIABLE unknown ERROR_QUIET)
  if(NOT unknown AND console_data_version)
    set(CPACK_GIBBETRY_BUILT_USING "console-data (= ${console_data_version})")
  endif()
endif()
if(TARGET gibbetry_sdl)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0 (>= 2.0.12)")
endif()
# The package takes what the install puts in place but the licence texts, which its copyright
# file names in /usr/share/common-licenses (set per generator in PackagingGenerator.cmake).
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/PackagingGenerator.cmake)
set(CPACK_GIBBETRY_DEB_PROJECTS
  ${CMAKE_BINARY_DIR} ${PROJECT_NAME} Unspecified / ${CMAKE_BINARY_DIR} ${PROJECT_NAME} debian /)

# Every file of the package is dated by the last commit (SOURCE_DATE_EPOCH), so that two builds
# of one commit give the same bytes. A source tarball made by `git archive` carries that date in
# cmake/SourceDate.txt (see .gitattributes).
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(CPACK_GIBBETRY_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
  file(READ ${PROJECT_SOURCE_DIR}/cmake/SourceDate.txt CPACK_GIBBETRY_SOURCE_DATE_EPOCH)
  string(STRIP "${CPACK_GIBBETRY_SOURCE_DATE_EPOCH}" CPACK_GIBBETRY_SOURCE_DATE_EPOCH)
  if(NOT CPACK_GIBBETRY_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    find_package(Git QUIET)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} log -1 --format=%ct
                    OUTPUT_VARIABLE CPACK_GIBBETRY_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE git_failed ERROR_QUIET)
    if(git_failed OR NOT CPACK_GIBBETRY_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
      set(CPACK_GIBBETRY_SOURCE_DATE_EPOCH 0)
    endif()
  endif()
endif()

# The source tarball is `scripts/release`'s (git archive of a commit); cpack's source package,
# should it be asked for, takes the tree without build folders or the repository.
set(CPACK_SOURCE_GENERATOR TXZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION})
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/")
# `lintian --pedantic` finds no error and no warning in the packages (data/lintian-overrides
# says why the one warning left does not apply). The info tags it still gives:
# - binary-has-unneeded-section .comment: cpack strips with objcopy --strip-unneeded, which
#   keeps the compilers' version strings (a few hundred bytes) that dh_strip would remove.
# - hardening-no-fortify-functions (gibbetry-words): it is built with _FORTIFY_SOURCE=2 as the
#   game is, but none of its calls of memcpy, memmove, memset or read has a size known when it
#   is compiled, so none becomes a checked one (hardening-check lists them).
# - cannot-check-whether-usr-share-doc-symlink-points-to-foreign-package (gibbetry-dbgsym):
#   its documentation folder is a link to gibbetry's, the package it depends on at its own
#   version, as in Debian's own debug symbols packages.
include(CPack)
