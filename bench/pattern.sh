#!/usr/bin/env bash
# The pattern benchmarks side by side with their peers, A B A B: fields
# (tolvar, perl) and bal (tolvar, perl, lua5.4). Prints user seconds and
# peak memory of each run. The inputs (60 MB) are generated, not kept.
# Usage: bench/pattern.sh [build dir] [data dir]
set -euo pipefail
cd "$(dirname "$0")/.."
tolvar="$PWD/${1:-build}/tolvar"
data="${2:-/tmp/benchdata}"
[[ -f $data/text50.txt && -f $data/parens10.txt ]] || python3 bench/gen_inputs.py "$data"

measure() {  # label, command...
  local label=$1 out
  shift
  out=$(/usr/bin/time -f "%U %M" "$@" </dev/null 2>&1 >/dev/null | tail -1)
  printf '%-16s %6s s %7s KB\n' "$label" ${out}
}

for round in 1 2 3; do
  measure "fields tolvar" "$tolvar" "$PWD/bench/fields.pas" "$data/text50.txt"
  measure "fields perl" perl bench/fields.pl "$data/text50.txt"
done
for round in 1 2 3; do
  measure "bal tolvar" "$tolvar" "$PWD/bench/bal.pas" "$data/parens10.txt"
  measure "bal perl" perl bench/bal.pl "$data/parens10.txt"
  command -v lua5.4 >/dev/null && measure "bal lua5.4" lua5.4 bench/bal.lua "$data/parens10.txt"
done
