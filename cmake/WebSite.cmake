# SPDX-License-Identifier: GPL-2.0-or-later
# The web build's site, in build-web/site: the page with its stylesheets and scripts, the game's
# JavaScript and WebAssembly, the default word list and the icons, with the service worker that
# keeps the site for offline play (cmake/MakeSite.cmake). The icons are drawn by the native game,
# as the desktop icon is, in a native build of this same tree: GIBBETRY_NATIVE_BUILD_DIR when it
# names one already configured (scripts/web gives build/), else one of its own in native/. The
# page's suites run against that native game too.
include(ExternalProject)
set(GIBBETRY_NATIVE_BUILD_DIR "" CACHE PATH "A configured native build of this tree for the site's icons (none: one of its own)")
if(GIBBETRY_NATIVE_BUILD_DIR)
  set(native ${GIBBETRY_NATIVE_BUILD_DIR})
  set(native_configure CONFIGURE_COMMAND "")
else()
  set(native ${CMAKE_BINARY_DIR}/native)
  set(native_configure CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DGIBBETRY_WITH_SDL=OFF -DGIBBETRY_WITH_TERMINAL=OFF)
endif()
set(icons ${native}/tools/icon/web/gibbetry-32.png ${native}/tools/icon/web/gibbetry-192.png
          ${native}/tools/icon/web/gibbetry-512.png)
set(GIBBETRY_NATIVE_GAME ${native}/src/gibbetry)
# Built every time: the native build itself knows whether anything changed.
ExternalProject_Add(gibbetry_native
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${native}
  ${native_configure}
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target gibbetry gibbetry_web_icons
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${icons} ${GIBBETRY_NATIVE_GAME}
  INSTALL_COMMAND "")

# The site's scripts and stylesheets are minified by Debian's esbuild, the game's script by its
# terser (scripts/install-deps web).
find_program(GIBBETRY_ESBUILD esbuild)
find_program(GIBBETRY_TERSER terser)
if(NOT GIBBETRY_ESBUILD OR NOT GIBBETRY_TERSER)
  message(FATAL_ERROR "The web site's scripts are minified by esbuild and terser, which are not both installed: run scripts/install-deps web")
endif()
set(page ${PROJECT_SOURCE_DIR}/src/platform/frontends/browser/page)
file(GLOB page_files CONFIGURE_DEPENDS ${page}/*)
set(worker ${page}/gibbetry-sw.js)
list(REMOVE_ITEM page_files ${worker})
set(site ${CMAKE_BINARY_DIR}/site)
set(other_files ${page_files} ${PROJECT_SOURCE_DIR}/data/GIBBETRY.WDS ${icons})
# The game's WebAssembly is made with its script (the target `gibbetry`), when it is linked.
set(game_files $<TARGET_FILE:gibbetry> $<TARGET_FILE_DIR:gibbetry>/gibbetry.wasm)
add_custom_command(
  OUTPUT ${site}/gibbetry-sw.js
  COMMAND ${CMAKE_COMMAND} -DSITE=${site} "-DFILES=${other_files};${game_files}" -DWORKER=${worker}
          -DESBUILD=${GIBBETRY_ESBUILD} -DTERSER=${GIBBETRY_TERSER}
          -P ${PROJECT_SOURCE_DIR}/cmake/MakeSite.cmake
  DEPENDS ${other_files} ${worker} gibbetry ${PROJECT_SOURCE_DIR}/cmake/MakeSite.cmake
          ${PROJECT_SOURCE_DIR}/cmake/StampBuildVersion.sh
  COMMENT "Putting the site together in ${site}"
  VERBATIM)
add_custom_target(gibbetry_site ALL DEPENDS ${site}/gibbetry-sw.js)
add_dependencies(gibbetry_site gibbetry_native)
