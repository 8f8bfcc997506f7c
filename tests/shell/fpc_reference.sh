#!/usr/bin/env bash
# The string-list class, format and the ...def conversions behave as Free
# Pascal's run-time library: every program in tests/fpc/ compiles with fpc
# as it stands (tolvar skips the compiler switches and the uses clause),
# and both programs must write the same lines. Without fpc the test is
# reported as skipped (exit 77), never as passed.
set -u
export TOLVAR_ENCODING=cp1252  # Free Pascal strings are bytes
tolvar=$1
here=$(cd "$(dirname "$0")/../fpc" && pwd)
if ! command -v fpc >/dev/null 2>&1; then
  echo "*** fpc (Free Pascal) fehlt: der Vergleich mit Free Pascal wurde NICHT ausgefuehrt ***" >&2
  echo "*** scripts/install-deps.sh installiert es (Paket fp-compiler) ***" >&2
  exit 77
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/tolvar-fpc.XXXXXX")
trap 'rm -rf "$work"' EXIT
status=0
for prog in "$here"/*.pas; do
  name=$(basename "$prog" .pas)
  if ! fpc -v0 -FE"$work" -o"$work/$name" "$prog" >"$work/$name.fpc.log" 2>&1; then
    echo "FAIL $name: fpc kann das Programm nicht uebersetzen"
    cat "$work/$name.fpc.log"
    status=1
    continue
  fi
  (cd "$work" && "./$name") >"$work/$name.want" 2>&1
  # tolvar's own protocol lines around the program's output are dropped.
  (cd "$work" && "$tolvar" "$prog" </dev/null 2>&1) |
    sed -e '1{/^Compile$/d}' -e '/^Execute$/d' -e '/^>ende $/d' |
    sed -e '${/^$/d}' >"$work/$name.got"
  if diff -u "$work/$name.want" "$work/$name.got"; then
    echo "ok   $name"
  else
    echo "FAIL $name (- fpc, + tolvar)"
    status=1
  fi
done
exit $status
