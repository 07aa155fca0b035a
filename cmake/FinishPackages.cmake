# SPDX-License-Identifier: GPL-2.0-or-later
# Run by cpack once the packages are made (CPACK_POST_BUILD_SCRIPTS). CMake's debug symbols
# package lists its files in md5sums by their paths in cpack's scratch folder, which differ from
# one build folder to the next, and has no documentation folder; this makes it again with the
# paths inside the package and the main package's documentation folder linked, as Debian's own
# dbgsym packages do.
find_program(GIBBETRY_DPKG_DEB dpkg-deb REQUIRED)
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.ddeb$")
    continue()
  endif()
  set(tree ${CPACK_TOPLEVEL_DIRECTORY}/dbgsym-repair)
  file(REMOVE_RECURSE ${tree})
  execute_process(COMMAND ${GIBBETRY_DPKG_DEB} --raw-extract ${package} ${tree} COMMAND_ERROR_IS_FATAL ANY)
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${tree} ${tree}/usr/*)
  list(SORT files)
  set(sums "")
  foreach(file IN LISTS files)
    file(MD5 ${tree}/${file} sum)
    string(APPEND sums "${sum}  ${file}\n")
  endforeach()
  file(WRITE ${tree}/DEBIAN/md5sums "${sums}")
  file(MAKE_DIRECTORY ${tree}/usr/share/doc)
  file(CREATE_LINK ${CPACK_PACKAGE_NAME} ${tree}/usr/share/doc/${CPACK_PACKAGE_NAME}-dbgsym SYMBOLIC)
  execute_process(COMMAND ${GIBBETRY_DPKG_DEB} --root-owner-group -Zxz --build ${tree} ${package}
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${tree})
endforeach()
