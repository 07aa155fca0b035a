# SPDX-License-Identifier: GPL-2.0-or-later
# Puts the web page's static site together (cmake -P, from cmake/WebSite.cmake): every file named
# by FILES (a ;-list) copied into SITE, with the service worker made from its template WORKER.
# Each script and stylesheet, the worker too, is minified alone by ESBUILD (the program), under
# its own name and with its imports as they stand, so that the page's start still names the file
# that failed; the page loses its comments. The game's script, emscripten's, is minified by
# TERSER, which also renames its top-level names: the page reaches the game only through its
# global `Module`, which keeps its name.
# The worker keeps every file of the site under a version named by their contents, so that a site
# deployed anew replaces the kept one whole. The site is made beside SITE and put in its place
# whole.
set(staging ${SITE}.new)

function(minify path)
  execute_process(COMMAND ${ESBUILD} ${path} --minify --charset=utf8 --log-level=warning --outfile=${path}.min
                  COMMAND_ERROR_IS_FATAL ANY)
  file(RENAME ${path}.min ${path})
endfunction()

# The page without its comments (and the line's end after each), which are for its readers.
function(drop_comments path)
  file(READ ${path} rest)
  set(kept "")
  string(FIND "${rest}" "<!--" open)
  while(NOT open EQUAL -1)
    string(SUBSTRING "${rest}" 0 ${open} before)
    string(APPEND kept "${before}")
    string(SUBSTRING "${rest}" ${open} -1 rest)
    string(FIND "${rest}" "-->" close)
    if(close EQUAL -1)
      message(FATAL_ERROR "${path}: a comment is not closed")
    endif()
    math(EXPR close "${close} + 3")
    string(SUBSTRING "${rest}" ${close} -1 rest)
    string(REGEX REPLACE "^\n" "" rest "${rest}")
    string(FIND "${rest}" "<!--" open)
  endwhile()
  file(WRITE ${path} "${kept}${rest}")
endfunction()

file(REMOVE_RECURSE ${staging})
file(MAKE_DIRECTORY ${staging})
foreach(file ${FILES})
  get_filename_component(name ${file} NAME)
  file(COPY ${file} DESTINATION ${staging})
  if(name STREQUAL "gibbetry.js")
    # Debian's terser finds its own modules in Debian's node folder, as emscripten's optimiser does.
    execute_process(COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs ${TERSER} ${staging}/${name}
                            --compress --mangle reserved=[Module] --toplevel -o ${staging}/${name}.min
                    COMMAND_ERROR_IS_FATAL ANY)
    file(RENAME ${staging}/${name}.min ${staging}/${name})
  elseif(name MATCHES "\\.(js|css)$")
    minify(${staging}/${name})
  elseif(name MATCHES "\\.html$")
    drop_comments(${staging}/${name})
  endif()
endforeach()
execute_process(COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/StampBuildVersion.sh ${staging}/gibbetry.js ${staging}/gibbetry.wasm
                COMMAND_ERROR_IS_FATAL ANY)

file(GLOB names RELATIVE ${staging} ${staging}/*)
list(SORT names)
set(contents "")
set(quoted "")
foreach(name ${names})
  file(SHA256 ${staging}/${name} hash)
  string(APPEND contents "${name} ${hash}\n")
  list(APPEND quoted "'${name}'")
endforeach()
string(SHA256 version "${contents}")
string(SUBSTRING ${version} 0 16 SITE_VERSION)
list(JOIN quoted ", " SITE_FILES)
configure_file(${WORKER} ${staging}/gibbetry-sw.js @ONLY)
minify(${staging}/gibbetry-sw.js)
# Every file readable to the web server, whatever the umask of whoever built the site.
file(GLOB made ${staging}/*)
file(CHMOD ${made} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

file(REMOVE_RECURSE ${SITE})
file(RENAME ${staging} ${SITE})
