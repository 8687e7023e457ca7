#!/usr/bin/env bash
# The bash completion of qmr (given as $1) completes commands, the game of
# `new`, the formats of `check` and mission or JSON files by position.
# Exit 77 (skipped) where bash-completion is not installed.
set -u
completion=/usr/share/bash-completion/bash_completion
if [ ! -r "$completion" ]; then
  echo "bash-completion is not installed: skipped"
  exit 77
fi
source "$completion"
source "$1"
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
cd "$folder" && mkdir missions && touch a.tie B.TIE c.json d.txt

failed=0
expect() {  # the completions expected (sorted, one space apart), then the words typed
  local expected=$1
  shift
  COMP_WORDS=("$@")
  COMP_CWORD=$(($# - 1))
  COMP_LINE="$*"
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  _qmr
  local got
  got=$(printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | xargs)
  if [ "$got" != "$expected" ]; then
    echo "'$*': got '$got', expected '$expected'"
    failed=1
  fi
}
expect "check" qmr ch
expect "--help --version" qmr --
expect "tie xvt" qmr new ""
expect "a.tie" qmr new tie a
expect "" qmr new tie a.tie ""
expect "B.TIE a.tie missions" qmr info ""
expect "B.TIE a.tie missions" qmr check a.tie ""
expect "json text" qmr check --format ""
expect "B.TIE a.tie missions" qmr check --format json ""
expect "--format --help" qmr check -
expect "B.TIE a.tie missions" qmr resave a.tie ""
expect "" qmr diff a.tie B.TIE ""
expect "c.json missions" qmr build ""
expect "B.TIE a.tie missions" qmr build c.json ""
expect "--output" qmr dump a.tie --o
expect "c.json missions" qmr dump a.tie -o ""
expect "" qmr dump a.tie -o c.json ""
exit "$failed"
