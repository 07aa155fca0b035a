# SPDX-License-Identifier: GPL-2.0-or-later
# What every script of scripts/ shares for --help: its usage is its opening comment, the lines
# after the #! and licence lines up to the first that is not a comment. Bash.

# gibbetry_script_usage SCRIPT: prints SCRIPT's opening comment, without its "# ".
gibbetry_script_usage() {
  sed -n '3,${/^#/!q;s/^# \{0,1\}//p}' "$1"
}

# gibbetry_answer_help SCRIPT ARGUMENT...: when the first argument is -h or --help, prints the
# usage and ends the script.
gibbetry_answer_help() {
  local script=$1
  shift
  case "${1:-}" in
    -h | --help) gibbetry_script_usage "$script"; exit 0 ;;
  esac
}
