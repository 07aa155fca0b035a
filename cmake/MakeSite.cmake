# SPDX-License-Identifier: GPL-2.0-or-later
# Puts the web page's static site together (cmake -P, from cmake/WebSite.cmake): every file named
# by FILES (a ;-list) copied into SITE, with the service worker made from its template WORKER.
# Each script and stylesheet is minified alone by ESBUILD (the program), under its own name and
# with its imports as they stand, so that the page's start still names the file that failed;
# the worker is left as written.
# The worker keeps every file of the site under a version named by their contents, so that a site
# deployed anew replaces the kept one whole. The site is made beside SITE and put in its place
# whole.
set(staging ${SITE}.new)
file(REMOVE_RECURSE ${staging})
file(MAKE_DIRECTORY ${staging})
foreach(file ${FILES})
  get_filename_component(name ${file} NAME)
  if(name MATCHES "\\.(js|css)$")
    execute_process(COMMAND ${ESBUILD} ${file} --minify --charset=utf8 --log-level=warning --outfile=${staging}/${name}
                    COMMAND_ERROR_IS_FATAL ANY)
  else()
    file(COPY ${file} DESTINATION ${staging})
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
# Every file readable to the web server, whatever the umask of whoever built the site.
file(GLOB made ${staging}/*)
file(CHMOD ${made} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

file(REMOVE_RECURSE ${SITE})
file(RENAME ${staging} ${SITE})
