# `cpack -G DEB` in the build folder makes a Debian package of what `cmake --install` puts in
# place; dpkg-shlibdeps finds the libraries the programs link (libpng, ...) for its
# dependencies. SDL2 is loaded at run time (src/platform/sdl), where dpkg-shlibdeps cannot see
# it, so it is named here: 2.0.12 is the first with every function the game calls.
set(CPACK_PACKAGE_NAME gibbetry)
set(CPACK_PACKAGE_VENDOR "The Gibbetry developers")
set(CPACK_PACKAGE_CONTACT "The Gibbetry developers <gibbetry@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "hangman on an emulated EGA screen")
set(CPACK_PACKAGE_DESCRIPTION
  "Guess the word before the gallows are built: a hangman game with a 640 x 350, 16-colour EGA\n\
screen, PC-speaker tunes and F-keys as hot keys. It plays in a window (SDL2) or in a terminal.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/COPYING)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TARGET gibbetry_sdl)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0 (>= 2.0.12)")
endif()
include(CPack)
