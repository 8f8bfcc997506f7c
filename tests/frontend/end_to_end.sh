#!/usr/bin/env bash
# Runs one end-to-end case of the front end: writes the script that Go
# writes for the case's window state, runs tolvar on it and checks the files
# and console lines it produced.
# Usage: end_to_end.sh <tolvar> <vorlix_write_script> <case NAME.fields>
#
# NAME.fields  six lines: mode (0-4), source field, target field, pattern
#              field, replacement field, options (blank-separated: repeat
#              recursive anchored trace only-changed ignore-case)
# NAME.files/  copied into TMP, a fresh folder, first
# NAME.expect/ every file in here must exist in TMP with the same bytes
# NAME.absent  paths (relative to TMP, one a line) that must not exist after
# NAME.console lines that must appear in tolvar's output (CRs ignored)
# "@TMP@" in the fields and the console lines stands for TMP.
#
# Exit status 0: passed; 1: failed (a generated script that does not compile
# fails too: the window would refuse to run it).
set -uo pipefail
export LC_ALL=C.UTF-8
unset PERL_UNICODE

if [[ $# -ne 3 ]]; then
  echo "usage: end_to_end.sh <tolvar> <vorlix_write_script> <case.fields>" >&2
  exit 2
fi
tolvar=$(realpath -- "$1")
writer=$(realpath -- "$2")
base=$(realpath -- "$3")
base=${base%.fields}

work=$(mktemp -d "${TMPDIR:-/tmp}/vorlix-e2e.XXXXXX")
tmp=$work/tmp
mkdir "$tmp"
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT

substitute() { TV_TMP=$tmp perl -pe 's/\@TMP\@/$ENV{TV_TMP}/g' -- "$1"; }

mapfile -t fields < <(substitute "$base.fields")
fields=("${fields[@]%$'\r'}")
if ((${#fields[@]} < 5)); then
  echo "$base.fields: needs at least five lines"
  exit 2
fi
mode=${fields[0]}
read -r -a options <<<"${fields[5]:-}"

if [[ -d $base.files ]]; then
  cp -a -- "$base.files/." "$tmp/"
fi
script=$work/code.pas
if ! "$writer" "$script" "$mode" "${fields[1]}" "${fields[2]}" "${fields[3]}" \
     "${fields[4]}" "${options[@]}"; then
  echo "FAIL: the script could not be written"
  exit 1
fi

# The writer writes UTF-8 (the window's default encoding), and the window
# then runs tolvar in that mode.
if ! timeout -k 5 30 "$tolvar" --encoding=utf-8 --check "$script" </dev/null >"$work/check" 2>&1; then
  echo "FAIL: the generated script does not compile:"
  head -n 20 -- "$work/check"
  echo "--- script:"
  cat -- "$script"
  exit 1
fi

timeout -k 5 60 "$tolvar" --encoding=utf-8 "$script" </dev/null >"$work/stdout" 2>"$work/stderr"
status=$?

failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}
((status == 0)) || fail "tolvar exit status $status"
if grep -qa '^Fehler\|^Ausfuehrung Fehler' "$work/stdout" || grep -qa 'Fehler' "$work/stderr"; then
  fail "tolvar reported errors"
fi
if [[ -d $base.expect ]]; then
  while IFS= read -r -d '' expected; do
    rel=${expected#"$base.expect/"}
    if [[ ! -f $tmp/$rel ]]; then
      fail "missing file $rel"
    elif ! cmp -s -- "$expected" "$tmp/$rel"; then
      fail "file $rel differs"
      diff -u --label "expected/$rel" --label "actual/$rel" -- "$expected" "$tmp/$rel" | head -n 40
    fi
  done < <(find "$base.expect" -type f -print0 | sort -z)
fi
if [[ -f $base.absent ]]; then
  while IFS= read -r rel; do
    rel=${rel%$'\r'}
    [[ -z $rel || ! -e $tmp/$rel ]] || fail "$rel should not exist"
  done <"$base.absent"
fi
if [[ -f $base.console ]]; then
  tr -d '\r' <"$work/stdout" >"$work/stdout.lines"
  while IFS= read -r line; do
    grep -qxF -- "$line" "$work/stdout.lines" || fail "console line missing: '$line'"
  done < <(substitute "$base.console" | tr -d '\r')
fi

if ((failed)); then
  echo "--- script:"
  cat -- "$script"
  echo "--- tolvar output:"
  head -n 100 -- "$work/stdout"
  echo "--- standard error:"
  tail -n 20 -- "$work/stderr"
  exit 1
fi
echo "passed: $(basename -- "$base")"
