# SPDX-License-Identifier: GPL-2.0-or-later
# Run by cpack once the packages are made (CPACK_POST_BUILD_SCRIPTS), to make each again as
# Debian's own tools would:
# - the package says in Built-Using which console-data its programs embed the fonts of, a field
#   cpack cannot write;
# - CMake's debug symbols package lists its files in md5sums by their paths in cpack's scratch
#   folder, which differ from one build folder to the next, has no documentation folder, and
#   keeps its .debug files executable and uncompressed: it gets the paths inside the package, the
#   main package's documentation folder linked, and its .debug files 0644 with their sections
#   compressed, as dh_strip makes them;
# - every member is dated SOURCE_DATE_EPOCH, even when that is ahead of the clock (dpkg-deb only
#   brings later dates back to it), every folder is 0755 (the install makes its folders with the
#   modes asked of it less the umask), and the work is done under umask 022, so that neither the
#   clock nor the umask of the build reaches the bytes.
find_program(GIBBETRY_DPKG_DEB dpkg-deb REQUIRED)
find_program(GIBBETRY_TOUCH touch REQUIRED)

# Runs a command under umask 022.
function(run_with_umask_022)
  execute_process(COMMAND sh -c "umask 022 && exec \"$@\"" sh ${ARGN} OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# Debian's Installed-Size: a KiB for every folder and link, and each file's size in whole KiB.
function(installed_size tree out)
  file(GLOB_RECURSE entries LIST_DIRECTORIES true ${tree}/*)
  set(total 0)
  foreach(entry IN LISTS entries)
    if(entry MATCHES "^${tree}/DEBIAN(/|$)")
      continue()
    endif()
    if(IS_SYMLINK ${entry} OR IS_DIRECTORY ${entry})
      math(EXPR total "${total} + 1")
    else()
      file(SIZE ${entry} size)
      math(EXPR total "${total} + (${size} + 1023) / 1024")
    endif()
  endforeach()
  set(${out} ${total} PARENT_SCOPE)
endfunction()

# Writes a control file of the package, readable by all.
function(write_control_file path text)
  file(WRITE ${path} "${text}")
  file(CHMOD ${path} FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endfunction()

function(set_control_field tree field value)
  file(READ ${tree}/DEBIAN/control control)
  if(control MATCHES "(^|\n)${field}: ")
    string(REGEX REPLACE "(^|\n)${field}: [^\n]*" "\\1${field}: ${value}" control "${control}")
  else()
    string(REPLACE "\nDescription: " "\n${field}: ${value}\nDescription: " control "${control}")
  endif()
  write_control_file(${tree}/DEBIAN/control "${control}")
endfunction()

function(finish_debug_symbols tree)
  file(GLOB_RECURSE debug_files LIST_DIRECTORIES false ${tree}/usr/lib/debug/*.debug)
  foreach(debug_file IN LISTS debug_files)
    run_with_umask_022(${CPACK_GIBBETRY_OBJCOPY} --compress-debug-sections ${debug_file})
    file(CHMOD ${debug_file} FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endforeach()
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${tree} ${tree}/usr/*)
  list(SORT files)
  set(sums "")
  foreach(file IN LISTS files)
    file(MD5 ${tree}/${file} sum)
    string(APPEND sums "${sum}  ${file}\n")
  endforeach()
  write_control_file(${tree}/DEBIAN/md5sums "${sums}")
  run_with_umask_022(mkdir -p ${tree}/usr/share/doc)
  file(CREATE_LINK ${CPACK_PACKAGE_NAME} ${tree}/usr/share/doc/${CPACK_PACKAGE_NAME}-dbgsym SYMBOLIC)
  installed_size(${tree} size)
  set_control_field(${tree} Installed-Size ${size})
endfunction()

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.d?deb$")
    continue()
  endif()
  set(tree ${CPACK_TOPLEVEL_DIRECTORY}/package-finish)
  file(REMOVE_RECURSE ${tree})
  run_with_umask_022(${GIBBETRY_DPKG_DEB} --raw-extract ${package} ${tree})
  if(package MATCHES "\\.ddeb$")
    finish_debug_symbols(${tree})
  elseif(CPACK_GIBBETRY_BUILT_USING)
    set_control_field(${tree} Built-Using "${CPACK_GIBBETRY_BUILT_USING}")
  endif()
  run_with_umask_022(find ${tree} -type d -exec chmod 0755 {} +)
  run_with_umask_022(find ${tree} -exec ${GIBBETRY_TOUCH} --no-dereference --date=@$ENV{SOURCE_DATE_EPOCH} {} +)
  run_with_umask_022(${GIBBETRY_DPKG_DEB} --root-owner-group -Zxz --build ${tree} ${package})
  file(REMOVE_RECURSE ${tree})
endforeach()
