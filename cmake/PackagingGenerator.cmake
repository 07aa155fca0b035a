# SPDX-License-Identifier: GPL-2.0-or-later
# Read by cpack before each generator. Every package is dated by the last commit; the Debian
# package takes every component of the install but the licence texts, since its copyright file
# names them in /usr/share/common-licenses.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} ${CPACK_GIBBETRY_SOURCE_DATE_EPOCH})
endif()
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_INSTALL_CMAKE_PROJECTS ${CPACK_GIBBETRY_DEB_PROJECTS})
endif()
