#!/usr/bin/env bash
# The pattern shapes that stall plain backtracking (bench/stall.pas), each
# beside perl doing the same, A B A B: prints user seconds of each run.
# Usage: bench/stall.sh [build dir]
set -euo pipefail
cd "$(dirname "$0")/.."
tolvar="$PWD/${1:-build}/tolvar"

measure() {  # label, command...
  local label=$1 out
  shift
  out=$(/usr/bin/time -f "%U %M" "$@" </dev/null 2>&1 >/dev/null | tail -1)
  printf '%-22s %6s s %7s KB\n' "$label" ${out}
}

for shape in "exp 24" "exp 28" "exp 200" "cubic 10000" "cubic 1000000" "square 20000" "square 1000000"; do
  for round in 1 2; do
    measure "$shape tolvar" "$tolvar" bench/stall.pas $shape
    measure "$shape perl" perl bench/stall.pl $shape
  done
done
