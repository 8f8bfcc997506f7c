#!/usr/bin/env bash
# Three awk one-liners and their tolvar scripts (bench/oneliners/) on the
# first 5,000,000 bytes of text50.txt: the first copy of each line
# (awk '!a[$0]++'), the first two fields swapped (awk '{print $2, $1}') and
# the number of fields (awk '{t+=NF} END{print t}'). Each output must equal
# awk's byte for byte. Runs A B A B (tolvar, awk) for five rounds and prints
# the median user seconds and tolvar's time as a multiple of awk's. Then a
# million and ten million updates of values[...] over 50,000 names: ten
# times the updates must take about ten times the time (linear).
# Usage: bench/oneliners.sh [build dir] [data dir]
set -euo pipefail
cd "$(dirname "$0")/.."
tolvar=$(realpath "${1:-build}/tolvar")
data=${2:-/tmp/benchdata}
mkdir -p "$data"
data=$(realpath "$data")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [[ ! -f $data/text50.txt ]]; then
  python3 bench/gen_inputs.py "$data" >/dev/null
fi
text=$work/text5.txt
head -c 5000000 "$data/text50.txt" >"$text"

# The program's output without tolvar's own protocol lines.
plain() { sed -e '1{/^Compile$/d}' -e '/^Execute$/d' -e '/^>ende $/d' | sed -e '${/^$/d}'; }

# usertime COMMAND...: user seconds of one run, output thrown away
usertime() {
  /usr/bin/time -f '%U' -o "$work/time" "$@" </dev/null >/dev/null
  cat "$work/time"
}
median() { sort -n | sed -n 3p; }

run() {
  local name=$1 program=$2
  "$tolvar" "bench/oneliners/$name.pas" "$text" </dev/null | plain >"$work/$name.tolvar"
  awk "$program" "$text" >"$work/$name.awk"
  if ! cmp -s "$work/$name.tolvar" "$work/$name.awk"; then
    echo "$name: output differs from awk's"
    exit 1
  fi
  : >"$work/a"
  : >"$work/b"
  for round in 1 2 3 4 5; do
    usertime "$tolvar" "bench/oneliners/$name.pas" "$text" >>"$work/a"
    usertime awk "$program" "$text" >>"$work/b"
  done
  local a b
  a=$(median <"$work/a") b=$(median <"$work/b")
  awk -v n="$name" -v a="$a" -v b="$b" \
    'BEGIN { printf "%-13s tolvar %5.2f s  awk %5.2f s  ratio %s\n", n, a, b, (b > 0 ? sprintf("%.2f", a / b) : "-") }'
}

run unique_lines '!a[$0]++'
run swap_fields '{print $2, $1}'
run count_fields '{t+=NF} END{print t}'
for n in 1000000 10000000; do
  printf 'values_updates %8d: %s s user\n' "$n" "$(usertime "$tolvar" bench/oneliners/values_updates.pas "$n")"
done
