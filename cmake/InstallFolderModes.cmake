# SPDX-License-Identifier: GPL-2.0-or-later
# The folders an install makes are made with the modes asked of them less the umask, so under
# umask 077 they would be closed to everyone but the installer. The first install step notes
# which of the game's folders (and their parents) are not there yet; the last opens those, and
# only those, to everyone (0755). Folders that were there before are left as they were.
set(gibbetry_install_folders
  ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_LIBEXECDIR}/gibbetry ${CMAKE_INSTALL_DATADIR}/gibbetry ${CMAKE_INSTALL_MANDIR}/man6 ${CMAKE_INSTALL_DOCDIR}
  ${CMAKE_INSTALL_DATAROOTDIR}/applications ${CMAKE_INSTALL_DATAROOTDIR}/metainfo
  ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/128x128/apps ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides)
install(CODE "
  set(gibbetry_new_folders \"\")
  foreach(folder ${gibbetry_install_folders})
    if(NOT IS_ABSOLUTE \${folder})
      set(folder \"\${CMAKE_INSTALL_PREFIX}/\${folder}\")
    endif()
    set(folder \"\$ENV{DESTDIR}\${folder}\")
    while(NOT EXISTS \${folder} AND NOT folder MATCHES \"^/*$\")
      list(APPEND gibbetry_new_folders \${folder})
      get_filename_component(folder \${folder} DIRECTORY)
    endwhile()
  endforeach()" ALL_COMPONENTS)

# Called last, once every other install rule is made.
function(gibbetry_open_new_install_folders)
  install(CODE "
    foreach(folder IN LISTS gibbetry_new_folders)
      if(IS_DIRECTORY \${folder})
        file(CHMOD \${folder} DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
      endif()
    endforeach()" ALL_COMPONENTS)
endfunction()
