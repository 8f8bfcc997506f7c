#!/usr/bin/env bash
# Lines of the 50 MB text that hold any of 100 or 1,000 words, words that
# occur (hit) and words that never do (miss): tolvar's alternation beside
# perl's, A B A B; prints user seconds and peak memory of each run.
# Usage: bench/alternation.sh [build dir] [data dir]
set -euo pipefail
cd "$(dirname "$0")/.."
tolvar="$PWD/${1:-build}/tolvar"
data="${2:-/tmp/benchdata}"
[[ -f $data/text50.txt ]] || python3 bench/gen_inputs.py "$data"
[[ -f $data/miss1000.txt ]] || python3 bench/make_words.py "$data/text50.txt" "$data"

measure() {  # label, command...
  local label=$1 out
  shift
  out=$(/usr/bin/time -f "%U %M" "$@" </dev/null 2>&1 >/dev/null | tail -1)
  printf '%-22s %6s s %7s KB\n' "$label" ${out}
}

for words in hit100 miss100 hit1000 miss1000; do
  for round in 1 2 3; do
    measure "$words tolvar" "$tolvar" bench/alternation.pas "$data/text50.txt" "$data/$words.txt"
    measure "$words perl" perl bench/alternation.pl "$data/text50.txt" "$data/$words.txt"
  done
done
