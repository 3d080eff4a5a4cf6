#!/usr/bin/env bash
# The completion of zrtool in bash, zsh and fish offers the same things: commands, a
# command's options, an option's values, the fleet's subcommands, and the table names of a
# base after the base. $1: the folder of the zrtool under test.
set -euo pipefail
packaging=$(cd "$(dirname "$0")/../../packaging" && pwd)
export PATH="$1:$PATH"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
zrtool new "$work/site.zrc" >/dev/null

# What each shell offers for a command line whose last word is being typed, one a line.
offers_bash() {
  bash -c 'source /usr/share/bash-completion/bash_completion 2>/dev/null; source "$1"; shift
    COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
    _zrtool; printf "%s\n" "${COMPREPLY[@]}"' - "$packaging/zrtool.bash" "$@"
}
offers_zsh() {
  # The completion system's builtins stand in as printers; zsh itself filters by the prefix.
  zsh -f -c 'compadd() { [[ $1 == -- ]] && shift; print -rl -- ${(M)@:#${PREFIX}*} }
    _files() { print -r -- "<files>" }; _parameters() { print -r -- "<parameters>" }
    _sequence() { local PREFIX=${PREFIX##*,}; "$@" }
    _zrtool() { :; }; source "$1"; shift
    words=("$@"); CURRENT=$#; PREFIX=$words[CURRENT]; _zrtool' - "$packaging/zrtool.zsh" "$@"
}
offers_fish() {
  fish --no-config -c 'source $argv[1]; complete -C (string join " " -- $argv[2..-1])' "$packaging/zrtool.fish" "$@" | cut -f1
}

failed=0
# $1: what must be offered (a whole line); the rest: the command line.
expect() {
  local want=$1 shell
  shift
  for shell in bash zsh fish; do
    local offered
    offered=$("offers_$shell" "$@")
    if ! grep -qxF -- "$want" <<<"$offered"; then
      echo "FAILED ($shell): '$*' does not offer '$want'; it offers: $(head -12 <<<"$offered" | tr '\n' ' ')" >&2
      failed=1
    fi
  done
}
# $1: what must not be offered; the rest: the command line.
refuse() {
  local unwanted=$1 shell
  shift
  for shell in bash zsh fish; do
    if grep -qxF -- "$unwanted" <<<"$("offers_$shell" "$@")"; then
      echo "FAILED ($shell): '$*' offers '$unwanted'" >&2
      failed=1
    fi
  done
}

expect show zrtool sh
expect schema zrtool sch
refuse show zrtool sch
expect --version zrtool --ver
expect --port zrtool read --p
expect --password zrtool read --p
refuse --port zrtool show --p
expect 29 zrtool new --type ""
expect stop zrtool write --on-error s
expect backup zrtool fleet b
expect --jobs zrtool fleet backup --j
expect SYSPARAM zrtool show "$work/site.zrc" SYS
expect "MENU(1)" zrtool schema MENU
expect "MENU(1)" zrtool actions MENU
exit $failed
