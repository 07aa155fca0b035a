# SPDX-License-Identifier: GPL-2.0-or-later
# The site's service worker (cmake/MakeSite.cmake): it lists every file of the site, and its
# version follows the files' contents alone, so that a site deployed anew, and only such a site,
# replaces the one that browsers keep; the page loses its comments; its files are readable to a
# web server, though made under umask 077. Run with cmake -DTOP=SOURCE -DESBUILD=PROGRAM
# -DTERSER=PROGRAM -DSCRATCH=FOLDER -P.
set(inputs ${SCRATCH}/inputs)
set(site ${SCRATCH}/site)
file(REMOVE_RECURSE ${SCRATCH})
file(WRITE ${inputs}/index.html "<!DOCTYPE html>\n<!-- a comment\n   of two lines -->\n<title>T</title><!-- another --><p>a -- b > c</p>\n")
file(WRITE ${inputs}/GIBBETRY.WDS "2 ANT BEE\r\n")
file(WRITE ${inputs}/gibbetry.js "var Module;")
file(WRITE ${inputs}/gibbetry.wasm "wasm")

function(make_site result)
  execute_process(COMMAND sh -c "umask 077 && exec \"$@\"" sh ${CMAKE_COMMAND} -DSITE=${site} "-DFILES=${inputs}/index.html;${inputs}/GIBBETRY.WDS;${inputs}/gibbetry.js;${inputs}/gibbetry.wasm"
                          -DESBUILD=${ESBUILD} -DTERSER=${TERSER}
                          -DWORKER=${TOP}/src/platform/frontends/browser/page/gibbetry-sw.js -P ${TOP}/cmake/MakeSite.cmake
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "the site could not be made")
  endif()
  execute_process(COMMAND find ${site} -type f ! -perm -0444 OUTPUT_VARIABLE unreadable)
  if(unreadable)
    message(FATAL_ERROR "files of the site that a web server could not read:\n${unreadable}")
  endif()
  file(READ ${site}/gibbetry-sw.js worker)
  if(NOT worker MATCHES "const VERSION=\"([0-9a-f]+)\"")
    message(FATAL_ERROR "no version in the worker:\n${worker}")
  endif()
  set(${result} ${CMAKE_MATCH_1} PARENT_SCOPE)
  # The game's script and WebAssembly carry one version of their own (a site deployed in part).
  file(READ ${site}/gibbetry.js script)
  if(NOT script MATCHES "^Module.buildVersion = '[0-9a-f]+';\n")
    message(FATAL_ERROR "the game's script says no version:\n${script}")
  endif()
  if(NOT worker MATCHES "FILES=\\[\"GIBBETRY.WDS\",\"gibbetry.js\",\"gibbetry.wasm\",\"index.html\"\\]")
    message(FATAL_ERROR "the worker does not list the site's files, sorted:\n${worker}")
  endif()
  # The page loses its comments and nothing else.
  file(READ ${site}/index.html page)
  if(NOT page STREQUAL "<!DOCTYPE html>\n<title>T</title><p>a -- b > c</p>\n")
    message(FATAL_ERROR "the page is not as written less its comments:\n${page}")
  endif()
endfunction()

make_site(first)
make_site(again)
file(WRITE ${inputs}/GIBBETRY.WDS "2 ANT BEF\r\n")
make_site(changed)
if(NOT first STREQUAL again)
  message(FATAL_ERROR "the same files gave two versions: ${first} and ${again}")
endif()
if(first STREQUAL changed)
  message(FATAL_ERROR "a changed file kept the version ${first}")
endif()
if(EXISTS ${site}.new)
  message(FATAL_ERROR "the staging folder was left behind")
endif()
file(REMOVE_RECURSE ${SCRATCH})
