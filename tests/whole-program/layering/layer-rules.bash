# SPDX-License-Identifier: GPL-2.0-or-later
# Sourced by the layering checks: read_layer_rules FILE reads src/layers.txt into `groups`
# (a group's name: its names) and `rows` (a folder: the names its row allows, as written).
declare -A groups=() rows=()
read_layer_rules() {
  local line
  while IFS= read -r line; do
    line=${line%%#*}
    if [[ $line =~ ^([a-z]+)[[:space:]]*=(.*)$ ]]; then
      groups[${BASH_REMATCH[1]}]=${BASH_REMATCH[2]}
    elif [[ $line =~ ^([^:[:space:]]+):(.*)$ ]]; then
      rows[${BASH_REMATCH[1]}]=${BASH_REMATCH[2]}
    fi
  done <"$1"
}
