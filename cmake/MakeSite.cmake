# SPDX-License-Identifier: GPL-2.0-or-later
# Puts the web page's static site together (cmake -P, from cmake/WebSite.cmake): every file named
# by FILES (a ;-list) copied into SITE, with the service worker made from its template WORKER.
# The worker keeps every file of the site under a version named by their contents, so that a site
# deployed anew replaces the kept one whole. The site is made beside SITE and put in its place
# whole.
set(staging ${SITE}.new)
file(REMOVE_RECURSE ${staging})
file(MAKE_DIRECTORY ${staging})
file(COPY ${FILES} DESTINATION ${staging})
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

file(REMOVE_RECURSE ${SITE})
file(RENAME ${staging} ${SITE})
