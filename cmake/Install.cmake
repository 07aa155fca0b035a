# What `cmake --install` puts in place beside the programs: the default word list, the player's
# launcher, the manual page and the desktop entry.
include(GNUInstallDirs)

install(FILES ${CMAKE_SOURCE_DIR}/data/GIBBETRY.WDS DESTINATION ${CMAKE_INSTALL_DATADIR}/gibbetry)

# The launcher finds the program and the word list relative to itself, so the installed tree
# works under any prefix.
file(RELATIVE_PATH GIBBETRY_BIN_TO_DATA ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR})
configure_file(${CMAKE_SOURCE_DIR}/data/gibbetry-play.in ${CMAKE_BINARY_DIR}/gibbetry-play @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/gibbetry-play DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${CMAKE_SOURCE_DIR}/docs/gibbetry.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/data/gibbetry.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
