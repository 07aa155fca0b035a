# SPDX-License-Identifier: GPL-2.0-or-later
# What `cmake --install` puts in place beside the programs: the default word list, the player's
# launcher, the manual pages, the desktop entry and the AppStream metainfo, the copyright file,
# the licence texts and the version history (the desktop icon is drawn in tools/icon). Every
# file's mode is said (GIBBETRY_DATA_PERMISSIONS, in CMakeLists.txt), whatever the umask.
include(GNUInstallDirs)
set(installed ${CMAKE_BINARY_DIR}/installed)
set(data_modes PERMISSIONS ${GIBBETRY_DATA_PERMISSIONS})

install(FILES ${CMAKE_SOURCE_DIR}/data/GIBBETRY.WDS DESTINATION ${CMAKE_INSTALL_DATADIR}/gibbetry ${data_modes})

# The launcher names the program and the word list by the paths they have once installed, which
# are known only at install time (`cmake --install --prefix`, or cpack's /usr). It is made for
# each prefix and DESTDIR under a name of its own, since two installs may run at once.
foreach(folder BINDIR DATADIR)
  if(IS_ABSOLUTE ${CMAKE_INSTALL_${folder}})
    set(installed_${folder} ${CMAKE_INSTALL_${folder}})
  else()
    set(installed_${folder} "\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_${folder}}")
  endif()
endforeach()
install(CODE "
  string(MD5 install_key \"\${CMAKE_INSTALL_PREFIX} \$ENV{DESTDIR}\")
  set(launcher ${installed}/gibbetry-play-\${install_key})
  set(GIBBETRY_PROGRAM \"${installed_BINDIR}/gibbetry\")
  set(GIBBETRY_DEFAULT_WORD_LIST \"${installed_DATADIR}/gibbetry/GIBBETRY.WDS\")
  configure_file(${CMAKE_SOURCE_DIR}/data/gibbetry-play.in \${launcher} @ONLY)
  file(INSTALL DESTINATION \"${installed_BINDIR}\" TYPE PROGRAM RENAME gibbetry-play FILES \${launcher}
       PERMISSIONS ${GIBBETRY_PROGRAM_PERMISSIONS})
  file(REMOVE \${launcher})")
# The launcher's seeding of the player's folder, which scripts/play shares.
install(FILES ${CMAKE_SOURCE_DIR}/data/game-folder.sh DESTINATION ${CMAKE_INSTALL_DATADIR}/gibbetry ${data_modes})

# Release notes: the Debian changelog and the metainfo's release history, from NEWS.md.
set(changelog ${installed}/changelog.Debian)
set(metainfo ${installed}/org.gibbetry.gibbetry.metainfo.xml)
add_custom_command(
  OUTPUT ${changelog} ${metainfo}
  COMMAND ${CMAKE_COMMAND} -DNEWS=${CMAKE_SOURCE_DIR}/NEWS.md -DVERSION=${PROJECT_VERSION}
          -DDEBIAN_REVISION=${GIBBETRY_DEBIAN_REVISION} -DMAINTAINER=${GIBBETRY_PACKAGE_MAINTAINER}
          -DHOMEPAGE=${GIBBETRY_HOMEPAGE} -DSCREENSHOTS=${GIBBETRY_SCREENSHOTS_URL} -DCHANGELOG=${changelog}
          -DMETAINFO_IN=${CMAKE_SOURCE_DIR}/data/gibbetry.metainfo.xml.in -DMETAINFO=${metainfo}
          -P ${CMAKE_SOURCE_DIR}/cmake/ReleaseNotes.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/NEWS.md ${CMAKE_SOURCE_DIR}/data/gibbetry.metainfo.xml.in
          ${CMAKE_SOURCE_DIR}/cmake/ReleaseNotes.cmake
  COMMENT "Making the release notes from NEWS.md"
  VERBATIM)

# Manual pages and changelogs are installed gzipped, without a name or a time in the header, so
# that two builds give the same bytes.
find_program(GIBBETRY_GZIP gzip REQUIRED)
set(gzipped "")
function(gibbetry_gzip source name)
  set(output ${installed}/${name}.gz)
  add_custom_command(OUTPUT ${output}
    COMMAND ${GIBBETRY_GZIP} -9nc ${source} > ${output}
    DEPENDS ${source} VERBATIM)
  set(gzipped ${gzipped} ${output} PARENT_SCOPE)
endfunction()
gibbetry_gzip(${CMAKE_SOURCE_DIR}/docs/gibbetry.6 gibbetry.6)
gibbetry_gzip(${CMAKE_SOURCE_DIR}/docs/gibbetry-words.6 gibbetry-words.6)
gibbetry_gzip(${CMAKE_SOURCE_DIR}/NEWS.md changelog)
gibbetry_gzip(${changelog} changelog.Debian)
add_custom_target(gibbetry_installed_documents ALL DEPENDS ${gzipped} ${metainfo})

# gibbetry-play shares the game's manual page, which describes both.
file(MAKE_DIRECTORY ${installed})
file(CREATE_LINK gibbetry.6.gz ${installed}/gibbetry-play.6.gz SYMBOLIC)
install(FILES ${installed}/gibbetry.6.gz ${installed}/gibbetry-words.6.gz ${installed}/gibbetry-play.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 ${data_modes})
install(FILES ${CMAKE_SOURCE_DIR}/data/gibbetry.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications ${data_modes})
install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo ${data_modes})

# The copyright file (Debian's machine-readable form) says every licence once, with SCOWL's
# notice, which goes wherever the word list goes, in full.
file(STRINGS ${CMAKE_SOURCE_DIR}/data/SCOWL-LICENSE scowl_lines)
set(GIBBETRY_SCOWL_NOTICE "")
foreach(line IN LISTS scowl_lines)
  string(STRIP "${line}" stripped)
  if(stripped STREQUAL "")
    set(line ".")
  endif()
  string(APPEND GIBBETRY_SCOWL_NOTICE " ${line}\n")
endforeach()
string(STRIP "${GIBBETRY_SCOWL_NOTICE}" GIBBETRY_SCOWL_NOTICE)
set(GIBBETRY_SCOWL_NOTICE " ${GIBBETRY_SCOWL_NOTICE}")
# Its header names the homepage only when one was given (docs/building.md); the developers have
# no address of their own to give as Upstream-Contact.
set(GIBBETRY_COPYRIGHT_HEADER "")
if(GIBBETRY_HOMEPAGE)
  string(APPEND GIBBETRY_COPYRIGHT_HEADER "Source: ${GIBBETRY_HOMEPAGE}\n")
endif()
configure_file(${CMAKE_SOURCE_DIR}/data/copyright.in ${installed}/copyright @ONLY)
install(FILES ${installed}/copyright ${installed}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR} ${data_modes})
# The Debian package carries the copyright file alone (its licences are in
# /usr/share/common-licenses there), the Debian changelog and the lintian override: they are
# the `debian` component, which only cpack's Debian package installs. Other installs get the
# licence texts instead; a distribution whose copyright file points to its own copies of the
# licences, as Debian's does, turns them off (GIBBETRY_INSTALL_LICENCE_TEXTS, docs/building.md).
install(FILES ${installed}/changelog.Debian.gz DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT debian
        EXCLUDE_FROM_ALL ${data_modes})
install(FILES ${CMAKE_SOURCE_DIR}/data/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides
        RENAME gibbetry COMPONENT debian EXCLUDE_FROM_ALL ${data_modes})
option(GIBBETRY_INSTALL_LICENCE_TEXTS "Install COPYING and SCOWL-LICENSE beside the copyright file" ON)
if(GIBBETRY_INSTALL_LICENCE_TEXTS)
  install(FILES ${CMAKE_SOURCE_DIR}/COPYING ${CMAKE_SOURCE_DIR}/data/SCOWL-LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR}
          COMPONENT licence-texts ${data_modes})
endif()
