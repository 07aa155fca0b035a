# SPDX-License-Identifier: GPL-2.0-or-later
# The player's own game folder, for the two launchers that source this file: gibbetry-play,
# installed beside the game, and scripts/play in the source tree. POSIX sh.
#
# gibbetry_game_folder DEFAULT_WORD_LIST: sets gibbetry_folder to $XDG_DATA_HOME/gibbetry, or to
# $HOME/.local/share/gibbetry when XDG_DATA_HOME is unset, empty or relative (the XDG rule: a
# relative one is ignored, and HOME is taken by the same rule), makes the folder, and seeds it
# with a copy of the default word list unless it holds a GIBBETRY.WDS already (a dangling link
# there is replaced), setting gibbetry_first_use to true when it seeds it. Returns non-zero,
# having said why on standard error, when neither names an absolute folder or the folder cannot
# be made or seeded.
gibbetry_game_folder() {
  case "${XDG_DATA_HOME:-}" in
    /*) gibbetry_folder=$XDG_DATA_HOME/gibbetry ;;
    *)
      case "${HOME-}" in
        /*) gibbetry_folder=$HOME/.local/share/gibbetry ;;
        *)
          if [ -z "${HOME+set}" ]; then
            gibbetry_home="HOME is not set"
          elif [ -z "$HOME" ]; then
            gibbetry_home="HOME is empty"
          else
            gibbetry_home="HOME is \"$HOME\", not an absolute path,"
          fi
          echo "${0##*/}: $gibbetry_home and XDG_DATA_HOME names no absolute folder, so the game folder has no place: set either to an absolute path" >&2
          return 1
          ;;
      esac
      ;;
  esac
  if mkdir -p -- "$gibbetry_folder" && gibbetry_seed_word_list "$1" "$gibbetry_folder/GIBBETRY.WDS"; then
    return 0
  fi
  echo "${0##*/}: the game folder could not be made or given the default word list" >&2
  return 1
}

# gibbetry_asks_about_the_program ARGUMENT...: true when the arguments ask the game for its help
# or its version, which needs no game folder; options end at --.
gibbetry_asks_about_the_program() {
  for gibbetry_argument in "$@"; do
    case "$gibbetry_argument" in
      --) return 1 ;;
      -h | --help | --version) return 0 ;;
    esac
  done
  return 1
}

# gibbetry_seed_word_list DEFAULT_WORD_LIST LIST: puts a copy of the default list at LIST unless
# something stands there. Any number of launchers may do this at once: each copies under a name
# of its own that nobody else uses, and the copy that first takes the list's name stays; the
# others are dropped, and their launchers simply play. No name is written through a link, and no
# half-copied list is ever seen.
gibbetry_seed_word_list() {
  gibbetry_first_use=false
  [ -e "$2" ] && return 0
  gibbetry_first_use=true
  # mktemp makes the file itself (never through a link), readable by its owner only until it is
  # given the mode a new file of the player's gets.
  gibbetry_copy=$(mktemp -- "${2%/*}/.GIBBETRY.WDS.XXXXXX") || return 1
  if cat -- "$1" >"$gibbetry_copy" && chmod "$(printf '%o' $((0666 & ~$(umask))))" -- "$gibbetry_copy"; then
    # A hard link takes the name only where nothing stands there; where it cannot (a dangling
    # link, a file system without hard links) and the name is still free, a rename puts it there.
    if ln -- "$gibbetry_copy" "$2" 2>/dev/null || [ -e "$2" ] || mv -f -T -- "$gibbetry_copy" "$2"; then
      rm -f -- "$gibbetry_copy"
      return 0
    fi
  fi
  rm -f -- "$gibbetry_copy"
  return 1
}
