# What `cmake --install` puts in place beside the programs: the default word list and its
# licence, the player's launcher, the manual page, the desktop entry and the program's licence
# (the desktop icon is drawn in tools/icon).
include(GNUInstallDirs)

# The word list comes from SCOWL, whose notice goes wherever the list goes.
install(FILES ${CMAKE_SOURCE_DIR}/data/GIBBETRY.WDS ${CMAKE_SOURCE_DIR}/data/SCOWL-LICENSE
        DESTINATION ${CMAKE_INSTALL_DATADIR}/gibbetry)
install(FILES ${CMAKE_SOURCE_DIR}/COPYING DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The launcher finds the program and the word list relative to itself, so the installed tree
# works under any prefix.
file(RELATIVE_PATH GIBBETRY_BIN_TO_DATA ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR})
configure_file(${CMAKE_SOURCE_DIR}/data/gibbetry-play.in ${CMAKE_BINARY_DIR}/gibbetry-play @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/gibbetry-play DESTINATION ${CMAKE_INSTALL_BINDIR})
# The launcher's seeding of the player's folder, which scripts/play shares.
install(FILES ${CMAKE_SOURCE_DIR}/data/game-folder.sh DESTINATION ${CMAKE_INSTALL_DATADIR}/gibbetry)

install(FILES ${CMAKE_SOURCE_DIR}/docs/gibbetry.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/data/gibbetry.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
