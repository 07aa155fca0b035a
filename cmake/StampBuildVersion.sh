#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# Gives the game's script and its WebAssembly, as copied into the site, one version made from the
# two, so that the page tells a site deployed in part (one file new, the other old) from a whole
# one: the script says it first, and the WebAssembly holds it in a custom section named
# "gibbetry-version" (section id 0, its size 33, the name's length 16, the name, the 16
# characters of the version). Run by cmake/MakeSite.cmake.
#
# Usage: StampBuildVersion.sh GIBBETRY.JS GIBBETRY.WASM
set -eu
script=$1 wasm=$2
version=$(cat "$script" "$wasm" | sha256sum | cut -c1-16)
{ printf "Module.buildVersion = '%s';\n" "$version"; cat "$script"; } >"$script.new"
mv "$script.new" "$script"
printf '\000\041\020gibbetry-version%s' "$version" >>"$wasm"
