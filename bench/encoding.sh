#!/usr/bin/env bash
# The two text modes side by side on ASCII input: every workload of the
# shared set (replace, fields, bal, fib, loop, strcat, array), the pattern
# and filter workloads of this folder and the pattern stress cases of the
# golden tests (a 10 MB subject, shapes that stall backtracking) run in turn with
# --encoding=utf-8 and --encoding=cp1252 (A B A B), and the median user
# seconds of each mode and their ratio utf-8/cp1252 are printed. On ASCII
# text the UTF-8 mode must stay within 10 % (ratio at most 1.10); every run's
# output must be the same in both modes.
# Usage: bench/encoding.sh [build dir] [data dir] [rounds]
set -euo pipefail
cd "$(dirname "$0")/.."
tolvar=$(realpath "${1:-build}/tolvar")
data=${2:-/tmp/benchdata}
rounds=${3:-5}
mkdir -p "$data"
data=$(realpath "$data")
[[ -f $data/text50.txt && -f $data/parens10.txt ]] || python3 bench/gen_inputs.py "$data" >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The replace workload: the script the front end writes for mode 0.
printf '%s\r\n' 'program code;' 'var s1:string;' 'procedure doit(sin:string;var sout:string);' 'begin' \
  "sout:=replace(sin,['the'],['THEE'],true,false);" 'end;' 'begin' \
  "filefilter('$data/text50.txt','$work/replaced.txt',@doit);" 'end.' >"$work/replace.pas"

# name|script and arguments
workloads=(
  "replace|$work/replace.pas"
  "fields|bench/fields.pas $data/text50.txt"
  "bal|bench/bal.pas $data/parens10.txt"
  "fib27|bench/interp/fib27.pas"
  "loop_for|bench/interp/loop_for.pas"
  "strcat|bench/interp/strcat.pas"
  "array|bench/interp/array.pas"
  "tokenize|bench/tokenize.pas $work"
  "large_subject|tests/golden/pattern_stress/large_subject.pas $work"
  "stalling|tests/golden/pattern_stress/stalling_shapes.pas $work"
  "count_fields|bench/oneliners/count_fields.pas $data/text50.txt"
  "unique_lines|bench/oneliners/unique_lines.pas $data/text50.txt"
)

usertime() {  # encoding, script and arguments...: user seconds; the output to $work/out.<encoding>
  local encoding=$1
  shift
  /usr/bin/time -f %U -o "$work/time" "$tolvar" --encoding="$encoding" "$@" </dev/null >"$work/out.$encoding"
  cat "$work/time"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

printf '%-14s %10s %10s %8s\n' workload utf-8 cp1252 ratio
for entry in "${workloads[@]}"; do
  name=${entry%%|*}
  read -r -a command <<<"${entry#*|}"
  if [[ $name == tokenize ]]; then
    python3 bench/make_text.py "$work" >/dev/null
  fi
  : >"$work/u"
  : >"$work/c"
  for ((round = 0; round < rounds; round++)); do
    usertime utf-8 "${command[@]}" >>"$work/u"
    usertime cp1252 "${command[@]}" >>"$work/c"
    cmp -s "$work/out.utf-8" "$work/out.cp1252" || echo "$name: the modes print different output" >&2
  done
  u=$(median <"$work/u")
  c=$(median <"$work/c")
  printf '%-14s %10s %10s %8s\n' "$name" "$u" "$c" "$(awk -v u="$u" -v c="$c" 'BEGIN { if (c > 0) printf "%.3f", u / c; else print "-" }')"
done
